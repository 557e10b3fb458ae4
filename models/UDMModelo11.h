#pragma once
#include "models/ReportModel.h"
#include "report/PdfExport.h"
#include "report/Report.h"

#include <QDate>
#include <QObject>

#include <cstdint>

// Report model 11: the shop's open business and its current calendar month in five reports
// — the open sales orders with their items, the open receivables, the month's detailed cash
// book, the receivables settled in the month and the payables paid in the month. Each
// report has a page only when one of its lists has a row; all print the month's first and
// last day in their title block.
class TFModelo11 : public ReportModel {
    Q_OBJECT
public:
    explicit TFModelo11(QObject* owner = nullptr);
    ~TFModelo11() override;

    // Year and month (1 to 12) of the last build's day.
    std::uint16_t ano = 0;
    std::uint16_t mes = 0;

    // The issuer: the frame's query under the name this model's templates read.
    Query& QDadosEmitente = QEmitente;
    const DataSetBinding frxDBDQDadosEmitente{"frxDBDQDadosEmitente", QEmitente};
    // Open orders ("A") that have a client and a seller, by code: `codpedidovenda`,
    // `datapedido`, `razaosocialnome`, `valortotalpedido`.
    Query QListaPedidoVenda;
    const DataSetBinding frxDBDQListaPedidoVenda{"frxDBDQListaPedidoVenda", QListaPedidoVenda};
    // The items of every order, by `sequencia`: `codpedidovenda`, `codproduto`, `descricao`,
    // `quantidade`, `valorunitario`, `valortotal`.
    Query QProdutoPedidoVenda;
    const DataSetBinding frxDBDQProdutoPedidoVenda{"frxDBDQProdutoPedidoVenda", QProdutoPedidoVenda};
    // Open receivables ("0") by due date: `documento`, `parcela`, `razaosocialnome`,
    // `datavencimento`, `descricao` (the payment method), `valor`.
    Query QRelContasAReceber;
    const DataSetBinding frxDBDQRelContasAReceber{"frxDBDQRelContasAReceber", QRelContasAReceber};
    // The month's cash-book entries by date and code, one row each: `tipo` is the plan
    // account's type, or the entry's own `tipoambos` for a plan of type "A" or no plan, and
    // `valortratado` (+/− `valor`), `valorpositovo` (the "E" amounts) and `valornegativo`
    // (− the "S" amounts) count by that type.
    Query QRelLivroCaixaDetalhado;
    const DataSetBinding frxDBDQRelLivroCaixaDetalhado{"frxDBDQRelLivroCaixaDetalhado", QRelLivroCaixaDetalhado};
    // Receivables settled in the month and the month's cash receipts of payment methods
    // "À Vista" (instalment "1/1"), by `data`: `codcontasarecebeer`, `documento`, `parcela`,
    // `razaosocialnome`, `valorrecebido`.
    Query QRelContasAReceberQuitadasMes;
    const DataSetBinding frxDBDQRelContasAReceberQuitadasMes{"frxDBDQRelContasAReceberQuitadasMes",
                                                             QRelContasAReceberQuitadasMes};
    // Payables paid in the month ("1"), by payment date: `documento`, `parcela`,
    // `razaossocialnome`, `datapagamento`, `valorpago`.
    Query QRelContasAPAgarPagasMes;
    const DataSetBinding frxDBDQRelContasAPAgarPagasMes{"frxDBDQRelContasAPAgarPagasMes", QRelContasAPAgarPagasMes};

    report::PdfExport frxPDFExport11;
    // In export and preview order.
    report::Report frxRPedidoAbertoMOD11;
    report::Report frxRContasAReceberMOD11;
    report::Report frxReportLivrocaixaDetalhadoMOD11;
    report::Report frxRContasAReceberQuitadasMOD11;
    report::Report frxRContasAPagarPagasMOD11;

    // Takes today's year and month into `ano` and `mes`.
    void SeparandoDatas();
    // Takes the month, then reopens the issuer, the open receivables and the open orders;
    // the order items only when there is an open order; then the three month queries from
    // the month's first day 00:00:00.000 to its last day 23:59:59.999.
    void MontandoRelatorioModelo11();

    // The reports' value callbacks: "DataInicial" and "DataFinal", the first and last day of
    // the month of `ano` and `mes` as short-date text. Names compare exactly; any other name
    // leaves `value` untouched.
    void frxRPedidoAbertoMOD11GetValue(const QString& VarName, QVariant& Value) const;
    void frxRContasAReceberMOD11GetValue(const QString& VarName, QVariant& Value) const;
    void frxReportLivrocaixaDetalhadoMOD11GetValue(const QString& VarName, QVariant& Value) const;
    void frxRContasAReceberQuitadasMOD11GetValue(const QString& VarName, QVariant& Value) const;
    void frxRContasAPagarPagasMOD11GetValue(const QString& VarName, QVariant& Value) const;

private:
    QDate FirstDay() const;
    QDate LastDay() const;
    void MonthGetValue(const QString& name, QVariant& value) const;
};

extern TFModelo11* FModelo11;
