#pragma once
#include "models/ReportModel.h"
#include "report/PdfExport.h"
#include "report/Report.h"

// Report model 10: today's cash closing "Relatório de Fechamento de Caixa" (model 1's
// cash-book sums with the cash total, the orders' totals per seller and the closed orders,
// each with its payment method) and today's cash book "Relatório Livro Caixa" (model 6's
// listing), whatever the settings row's `relatoriodiaanterior`.
class TFModelo10 : public ReportModel {
    Q_OBJECT
public:
    explicit TFModelo10(QObject* owner = nullptr);
    ~TFModelo10() override;

    // Model 1's queries of the same names.
    Query QRelLivroCaixaAgrupado;
    const DataSetBinding frxDBDatasetLivroCaixaAgrupado{"frxDBDatasetLivroCaixaAgrupado", QRelLivroCaixaAgrupado};
    Query QValorDinheiroCaixa;
    Query QPgtoPedidoVendaResumido;
    const DataSetBinding frxDBDQPgtoPedidoVendaResumido{"frxDBDQPgtoPedidoVendaResumido", QPgtoPedidoVendaResumido};
    // The day's closed orders ("P") per seller (`nome`, `totalpedido`: the orders' full
    // totals); orders without a seller or a payment method of their own are left out.
    Query QValoresVendidosPorVendedor;
    const DataSetBinding frxDBDQValoresVendidosPorVendedor{"frxDBDQValoresVendidosPorVendedor",
                                                           QValoresVendidosPorVendedor};
    // Model 1's closed orders with the order's payment method: `codformapagamento`,
    // `descricao` (empty without one).
    Query QPedidoVendaResumido;
    const DataSetBinding frxDBDQPedidoVendaResumido{"frxDBDQPedidoVendaResumido", QPedidoVendaResumido};
    // Model 1's lines of the closed orders, descriptions cut to 60 characters.
    Query QProdutoPedidoVendaResumido;
    const DataSetBinding frxDBDQProdutoPedidoVendaResumido{"frxDBDQProdutoPedidoVendaResumido",
                                                           QProdutoPedidoVendaResumido};
    // Model 6's cash book.
    Query QDadosRelatorio;
    const DataSetBinding frxDBDQDadosRelatorio{"frxDBDQDadosRelatorio", QDadosRelatorio};

    // The day's cash total of the last build, printed as "VALORCAIXA".
    double TOTALCAIXA = 0;

    report::PdfExport frxPDFExport10;
    report::Report frxReportModelo10;
    report::Report frxReport2Modelo10;

    // Reopens the queries for today and computes TOTALCAIXA.
    void MontandoRelatorioModelo10();
    // "datainicial", "datafinal" (today as short-date text) and "VALORCAIXA" (TOTALCAIXA).
    void frxReportModelo10GetValue(const QString& VarName, QVariant& Value) const;
    // "DataInicial", "DataFinal": today as short-date text.
    void frxReport2Modelo10GetValue(const QString& VarName, QVariant& Value) const;
};

extern TFModelo10* FModelo10;
