#pragma once
#include "models/UDMModelo7.h"
#include "report/PdfExport.h"
#include "report/Report.h"

// Report model 13: model 7's closing (Model7Closing, with the orders' shares of the payment
// forms in cents) and the order closing "FECHAMENTO PEDIDO" on a receipt-wide page: the day's
// takings per shown payment form, the cancelled orders and the cash book by plan account.
class TFModelo13 : public Model7Closing {
    Q_OBJECT
public:
    explicit TFModelo13(QObject* owner = nullptr);
    ~TFModelo13() override;

    // Per payment form shown on the order closing: `codformapagamento`, `descricao`,
    // `valorbruto`, `valor` (net), `troco`, `exibirpagamentofechamentopedido`; by description.
    Query QFechamentoPGTOMOD2;
    const DataSetBinding frxDBDQFechamentoPGTOMOD2{"frxDBDQFechamentoPGTOMOD2", QFechamentoPGTOMOD2};
    // One row: `totalcancelado`.
    Query QFechamentoCanceladoMOD2;
    const DataSetBinding frxDBDQFechamentoCanceladoMOD2{"frxDBDQFechamentoCanceladoMOD2",
                                                        QFechamentoCanceladoMOD2};
    // The cash book over the plan accounts that move cash: `codplanoconta`, `tipo` (the
    // effective entry type), `valor` (entries positive, exits negative), `descplanocontas`.
    Query QListaLivroCaixaAgrupado;
    const DataSetBinding frxDBDQListaLivroCaixaAgrupado{"frxDBDQListaLivroCaixaAgrupado",
                                                        QListaLivroCaixaAgrupado};

    report::PdfExport frxPDFExport13;
    report::Report frxReportModelo13;
    // Reads the report variables "INICIAL" and "FINAL"; no value callback.
    report::Report frxRelFechamentoPedidoMOD4;

    // Reopens the queries for today, computes the totals and sets the order closing's period.
    void MontandoRelatorioModelo13();
    // The closing's value callback: the common names of the closing reports.
    void frxReportModelo13GetValue(const QString& VarName, QVariant& Value);
};

extern TFModelo13* FModelo13;
