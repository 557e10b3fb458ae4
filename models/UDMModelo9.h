#pragma once
#include "models/ReportModel.h"
#include "report/PdfExport.h"
#include "report/Report.h"

// Report model 9: the day's closing "Relatório de Fechamento" with a short movement summary
// (orders, receipts, payments, the manual cash book and cheques) and its totals lines, the
// closed orders' takings by payment form, the day's cash-book entries with their clients and
// the products of the closed orders.
class TFModelo9 : public ReportModel {
    Q_OBJECT
public:
    explicit TFModelo9(QObject* owner = nullptr);
    ~TFModelo9() override;

    Query QMovimentacaoGeral;
    const DataSetBinding frxDBDQMovimentacaoGeral{"frxDBDQMovimentacaoGeral", QMovimentacaoGeral};
    // Cash-book entries with a positive value, by description: `codlivrocaixa`, `descricao`,
    // `datalancamento`, `tipo` ("Entrada", "Saída" or empty), `valor` (negative for an exit),
    // `codcliente`, `razaosocialnome`, `codpedidovenda`.
    Query QMovimentoLivroCaixa;
    const DataSetBinding frxDBDQMovimentoLivroCaixa{"frxDBDQMovimentoLivroCaixa", QMovimentoLivroCaixa};
    // Products of the closed orders of any type, by description: `codproduto`, `descricao`,
    // `quantidade`, `total`.
    Query QProdutosPedidoVenda;
    const DataSetBinding frxDBDQProdutosPedidoVenda{"frxDBDQProdutosPedidoVenda", QProdutosPedidoVenda};
    // Payments of the closed orders of any type, net of change, per payment form description
    // and treatment: `valor`, `descricao`, `tipotratamento`.
    Query QTotalPorFormaPagamento;
    const DataSetBinding frxDBDQTotalPorFormaPagamento{"frxDBDQTotalPorFormaPagamento", QTotalPorFormaPagamento};

    report::PdfExport frxPDFExport9;
    report::Report frxReportModelo9;

    // Reopens the queries for today and computes the totals.
    void MontandoRelatorioModelo9();
    // The report's value callback: the common names of the closing reports.
    void frxReportModelo9GetValue(const QString& VarName, QVariant& Value);
};

extern TFModelo9* FModelo9;
