#pragma once
#include "models/ReportModel.h"
#include "report/PdfExport.h"
#include "report/Report.h"

// Report model 2: the day's closing "Relatório de Fechamento" of a shop selling on coupons
// and invoices: the movement summary of all fourteen row kinds, the coupons' takings per
// payment method with the coupon count and average, the totals lines, the sales per sector,
// the bills falling due in the coming week and the products sold. Its build first apportions
// the day's sale discounts and surcharges over the sold items, whose shares its sales figures
// then read.
class TFModelo2 : public ReportModel {
    Q_OBJECT
public:
    explicit TFModelo2(QObject* owner = nullptr);
    ~TFModelo2() override;

    Query QMovimentacaoGeral;
    const DataSetBinding frxDBDQMovimentacaoGeral{"frxDBDQMovimentacaoGeral", QMovimentacaoGeral};
    // The day's sales and profit over the sold items, net of their discount shares: one row,
    // `totalvenda` and `totallucro` (null when no item qualifies). Not printed.
    Query QTotal;
    // Per sector: `codsetor`, `setor`, `custoreal`, `valortotal`, `lucro` and the shares of
    // the day's sales and profit; largest sales first.
    Query QTotalSetor;
    const DataSetBinding frxDBQTotalSetor{"frxDBQTotalSetor", QTotalSetor};
    // The coupons' (models "2D" and "65") takings per payment method of their payment rows:
    // `total`, `tipoinfluencia` ("ECF"), `descricao`, `percentual`.
    Query QFormaPagamentoECF;
    const DataSetBinding frxDBDQFormaPagamentoECF{"frxDBDQFormaPagamentoECF", QFormaPagamentoECF};
    // The number of the day's sales with a fiscal printer: `qtdvenda`.
    Query QTotaisVendasDias;
    const DataSetBinding frxDBTotaisVendasDias{"frxDBTotaisVendasDias", QTotaisVendasDias};
    // Products sold on invoices and coupons: `codproduto`, `descricao`, `totalquantidade`,
    // `total`; one row per product, document model, item discounts and CFOP code, sorted by
    // description.
    Query QListaProdutosVendidos;
    const DataSetBinding frxDBListaProdutosVendidos{"frxDBListaProdutosVendidos", QListaProdutosVendidos};
    // Bills falling due from `d1` to `d2`, paid or not, by due date and supplier:
    // `codfornecedor`, `razaossocialnome`, `cnpjcpf`, `valor`, `dataemissao`,
    // `datavencimento`, `documento`.
    Query QContasAPagarEmAbertoSemana;
    const DataSetBinding frxDBDQContasAPagarEmAbertoSemana{"frxDBDQContasAPagarEmAbertoSemana",
                                                           QContasAPagarEmAbertoSemana};

    report::PdfExport frxPDFExport2;
    report::Report frxReportModelo2;

    // Apportions today's discounts and surcharges, reopens the queries for today (the bills
    // for the coming week) and computes the totals.
    void MontandoRelatorioModelo2();
    // The report's value callback: the common names of the closing reports.
    void frxReportModelo2GetValue(const QString& VarName, QVariant& Value);

private:
    void RegisterHandlers();
};

extern TFModelo2* FModelo2;
