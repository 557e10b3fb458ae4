#pragma once
#include "models/ReportModel.h"
#include "report/PdfExport.h"
#include "report/Report.h"

// Report model 4: the day's closing "Relatório de Fechamento" of a shop that sells through
// orders. The movement summary lists quotes, invoices and fiscal-printer coupons without
// summing them; the sales enter the totals through the closed orders. Then the closed orders'
// takings per payment method with their shares, the totals lines, the order sales per sector
// with cost, profit and shares, and the products of the closed orders.
class TFModelo4 : public ReportModel {
    Q_OBJECT
public:
    explicit TFModelo4(QObject* owner = nullptr);
    ~TFModelo4() override;

    Query QMovimentacaoGeral;
    const DataSetBinding frxDBDQMovimentacaoGeral{"frxDBDQMovimentacaoGeral", QMovimentacaoGeral};
    // Closed orders' takings per payment method, largest first: `percentual` (share of the
    // day's sum; null when that sum is 0), `total`, `descricao`, `tipoinfluencia` ("PEDIDO").
    Query QFormaPagamentoPedido;
    const DataSetBinding frxDBDQFormaPagamentoPedido{"frxDBDQFormaPagamentoPedido", QFormaPagamentoPedido};
    // The day's order sales and profit (one row, not printed): `totalvenda`, `totallucro`.
    Query QTotal;
    // Order sales per sector, largest `valortotal` first.
    Query QTotalSetor;
    const DataSetBinding frxDBQTotalSetor{"frxDBQTotalSetor", QTotalSetor};
    // Products of the closed orders, one row per product and unit price, by description.
    Query QListaProdutosVendidos;
    const DataSetBinding frxDBListaProdutosVendidos{"frxDBListaProdutosVendidos", QListaProdutosVendidos};

    report::PdfExport frxPDFExport4;
    report::Report frxReportModelo4;

    // Reopens the queries for today and computes the totals.
    void MontandoRelatorioModelo4();
    // The report's value callback: the common names of the closing reports.
    void frxReportModelo4GetValue(const QString& VarName, QVariant& Value);
};

extern TFModelo4* FModelo4;
