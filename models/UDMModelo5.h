#pragma once
#include "models/ReportModel.h"
#include "report/PdfExport.h"
#include "report/Report.h"

// Report model 5: the day's closing "Relatório de Fechamento" with the movement summary of
// all fourteen row kinds, the takings per payment method of coupons and invoices, the totals
// lines and the products sold.
class TFModelo5 : public ReportModel {
    Q_OBJECT
public:
    explicit TFModelo5(QObject* owner = nullptr);
    ~TFModelo5() override;

    Query QMovimentacaoGeral;
    const DataSetBinding frxDBDQMovimentacaoGeral{"frxDBDQMovimentacaoGeral", QMovimentacaoGeral};
    // Takings per payment method description: `total`, `descricao`.
    Query QFormaPagamento;
    const DataSetBinding frxDBDQFormaPagamento{"frxDBDQFormaPagamento", QFormaPagamento};
    // Products sold: `codproduto`, `descricao`, `totalquantidade`, `total`; sorted by description.
    Query QListaProdutosVendidos;
    const DataSetBinding frxDBListaProdutosVendidos{"frxDBListaProdutosVendidos", QListaProdutosVendidos};

    report::PdfExport frxPDFExport5;
    report::Report frxReportModelo5;

    // Reopens the queries for today and computes the totals.
    void MontandoRelatorioModelo5();
    // The report's value callback: the common names of the closing reports.
    void frxReportModelo5GetValue(const QString& VarName, QVariant& Value);
};

extern TFModelo5* FModelo5;
