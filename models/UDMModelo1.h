#pragma once
#include "models/ReportModel.h"
#include "report/PdfExport.h"
#include "report/Report.h"

#include <QDate>
#include <QDateTime>
#include <QObject>

#include <memory>

// The queries of report model 1 on the ERP connection, with the issuer query of the frame.
// Every parametrised query reads the period from `d1` to `d2` (both moments included).
class TFModelo1Queries : public ReportModel {
    Q_OBJECT
public:
    TFModelo1Queries(QObject* owner, report::PdfExport& filter);

    // Cash-book sums per plan account and effective entry type: `codplanoconta`, `tipo`,
    // `valor`, `descplanocontas`.
    Query QRelLivroCaixaAgrupado;
    const DataSetBinding frxDBDatasetLivroCaixaAgrupado{"frxDBDatasetLivroCaixaAgrupado", QRelLivroCaixaAgrupado};
    // The same sums over the plans that count for the cash, without the entries of the orders
    // of the sellers "EXTERNO", "BARRA" and "CENTRO" or of orders without a seller. Not printed.
    Query QValorDinheiroCaixa;
    // Entries that belong to no order, per plan account and description (`descricao`).
    Query QDescricaoLivroCaixa;
    const DataSetBinding frxDBDQDescricaoLivroCaixa{"frxDBDQDescricaoLivroCaixa", QDescricaoLivroCaixa};
    // Payments of closed orders ("P") and of closed service orders ("S") per seller: `nome`,
    // `totalpedido`; payment method 7 left out.
    Query QValoresVendidosPorVendedor;
    const DataSetBinding frxDBDQValoresVendidosPorVendedor{"frxDBDQValoresVendidosPorVendedor",
                                                           QValoresVendidosPorVendedor};
    Query QValoresServiçosPorVendedor;
    const DataSetBinding frxDBDQValoresServiçosPorVendedor{"frxDBDQValoresServiçosPorVendedor",
                                                           QValoresServiçosPorVendedor};
    // Products and other charges moved by orders: `codproduto`, `descricao`, `estoque`,
    // `codgrupo`, `nomegrupo`, `valorunitario`, `quantidade`, `valorprodutos`.
    Query QListaProdutosBalcao;
    const DataSetBinding frxDBDQListaProdutosBalcao{"frxDBDQListaProdutosBalcao", QListaProdutosBalcao};
    // Closed orders with their client and seller, by order number.
    Query QPedidoVendaResumido;
    const DataSetBinding frxDBDQPedidoVendaResumido{"frxDBDQPedidoVendaResumido", QPedidoVendaResumido};
    // Lines of the closed orders (`codpedido`, `codproduto`, `quantidade`, `valortotal`,
    // `descricao`); identical lines of one order are one row.
    Query QProdutoPedidoVendaResumido;
    const DataSetBinding frxDBDQProdutoPedidoVendaResumido{"frxDBDQProdutoPedidoVendaResumido",
                                                           QProdutoPedidoVendaResumido};
    // Payments of the closed orders that have a client, per order and payment method.
    Query QPgtoPedidoVendaResumido;
    const DataSetBinding frxDBDQPgtoPedidoVendaResumido{"frxDBDQPgtoPedidoVendaResumido", QPgtoPedidoVendaResumido};
    // Clients whose birthday is tomorrow by the database server's clock. No parameters.
    Query QListaAniversariantes;
    const DataSetBinding frxDBDQListaAniversariantes{"frxDBDQListaAniversariantes", QListaAniversariantes};

    // Reopens the issuer query and every query for the period, in the build's order. A
    // failing query stays closed and ends the reopening with its error.
    void ReopenAll(const QDateTime& d1, const QDateTime& d2);
    // Gives the report every binding of its template.
    void BindTo(report::Report& report) const;
};

// Report model 1: the cash closing "Relatório de Fechamento de Caixa" of the day or of the
// calendar month. The container is created before the data form, so its queries are made on
// the ERP connection when first needed (Queries()).
class TFModelo1 : public QObject {
    Q_OBJECT
public:
    explicit TFModelo1(QObject* owner = nullptr);
    ~TFModelo1() override;

    // The cash total of the last build: the cash-relevant entries minus exits.
    double TOTALCAIXA = 0;

    report::PdfExport frxPDFExport1;
    report::Report frxReportModelo1;

    // The queries; made (and bound to the report) on the first call, which needs `DMGeral`.
    TFModelo1Queries& Queries();

    // The daily closing: reopens the queries for today and computes TOTALCAIXA.
    void MontandoRelatorioModelo1();
    // The month-end closing: the same over the current calendar month, from its first day
    // 00:00:00.000 to its last day 23:59:59.999; the report's header then shows those days.
    void MontandoRelatorioModelo1FimdeMes();

    // The report's value callback: "datainicial" and "datafinal" (today as short-date text,
    // or after a month-end build the month's first and last day), "VALORCAIXA" (TOTALCAIXA).
    // Names compare exactly; any other name leaves `value` untouched.
    void frxReportModelo1GetValue(const QString& VarName, QVariant& Value) const;

    // The cash total over the rows of a QValorDinheiroCaixa: "E" rows add their `valor`,
    // "S" rows subtract it, rows of any other type count nothing.
    static double CashTotal(Query& QValorDinheiroCaixa);
    // The handlers of the cash-book summary section (MasterData1OnBeforePrint and
    // Footer1OnBeforePrint over frxDBDatasetLivroCaixaAgrupado), for every template that
    // carries that section.
    static void RegisterSummaryHandlers(report::Report& report);

private:
    void Build(const QDateTime& d1, const QDateTime& d2);
    void RegisterHandlers();

    std::unique_ptr<TFModelo1Queries> queries;
    // The month of the last month-end build; null dates after a daily build.
    QDate monthFirst;
    QDate monthLast;
};

extern TFModelo1* FModelo1;
