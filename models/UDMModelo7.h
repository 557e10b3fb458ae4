#pragma once
#include "models/ReportModel.h"
#include "report/PdfExport.h"
#include "report/Report.h"

#include <functional>

// The closing "Relatório de Fechamento" of model 7, which model 13 prints as well: the
// movement summary (sales documents listed, not summed), the takings per payment form of
// orders, invoices and coupons with their shares, the totals lines, the orders' figures per
// product sector and the products sold on orders and on coupons. Its template is
// ":/templates/Modelo7/frxReportModelo7.rpt"; every query reads one day (`d1` = `d2`).
class Model7Closing : public ReportModel {
    Q_OBJECT
public:
    Query QMovimentacaoGeral;
    const DataSetBinding frxDBDQMovimentacaoGeral{"frxDBDQMovimentacaoGeral", QMovimentacaoGeral};
    // Sales and profit of the closed orders (`totalvenda`, `totallucro`); not printed.
    Query QTotal;
    // Products of the closed orders, by description.
    Query QListaProdutosVendidos;
    const DataSetBinding frxDBListaProdutosVendidos{"frxDBListaProdutosVendidos", QListaProdutosVendidos};
    // Products sold on coupons.
    Query QListaProdutosVendidosCupom;
    const DataSetBinding frxDBDQListaProdutosVendidosCupom{"frxDBDQListaProdutosVendidosCupom",
                                                           QListaProdutosVendidosCupom};
    // Sales, cost, profit and shares per product sector.
    Query QTotalSetor;
    const DataSetBinding frxDBQTotalSetor{"frxDBQTotalSetor", QTotalSetor};
    // Takings per payment form (`percentual`, `total`, `descricao`, `tipoinfluencia`): of the
    // closed orders by their payment rows, net of change; of transmitted invoices and of
    // fiscal-printer (ECF) and NFC-e coupons by the sale's payment form.
    Query QFormaPagamentoPedido;
    const DataSetBinding frxDBDQFormaPagamentoPedido{"frxDBDQFormaPagamentoPedido", QFormaPagamentoPedido};
    Query QFormaPagamentoNFE;
    const DataSetBinding frxDBDQFormaPagamentoNFE{"frxDBDQFormaPagamentoNFE", QFormaPagamentoNFE};
    Query QFormaPagamentoECF;
    const DataSetBinding frxDBDQFormaPagamentoECF{"frxDBDQFormaPagamentoECF", QFormaPagamentoECF};
    Query QFormaPagamentoNFCE;
    const DataSetBinding frxDBDQFormaPagamentoNFCE{"frxDBDQFormaPagamentoNFCE", QFormaPagamentoNFCE};

protected:
    // `ordersSharesInCents`: the shares of the orders' payment forms come rounded to cents.
    Model7Closing(QObject* owner, report::PdfExport& filter, bool ordersSharesInCents);

    // Gives the closing report its bindings and the value callback `getValue`.
    void BindClosing(report::Report& report, std::function<void(const QString&, QVariant&)> getValue) const;
    // Reopens the issuer and the closing's queries for `day`, then sums the movement summary.
    void BuildClosing(const QDate& day);
};

// Report model 7: the day's closing.
class TFModelo7 : public Model7Closing {
    Q_OBJECT
public:
    explicit TFModelo7(QObject* owner = nullptr);
    ~TFModelo7() override;

    report::PdfExport frxPDFExport7;
    report::Report frxReportModelo7;

    // Reopens the queries for today and computes the totals.
    void MontandoRelatorioModelo7();
    // The report's value callback: the common names of the closing reports.
    void frxReportModelo7GetValue(const QString& VarName, QVariant& Value);
};

extern TFModelo7* FModelo7;
