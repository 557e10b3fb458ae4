#pragma once
#include "models/ReportModel.h"
#include "report/PdfExport.h"
#include "report/Report.h"

#include <QObject>

// Report model 12: a restaurant's newest closed cash period (the till's opening to its
// closing, table `movimentoacumulado`) in three reports — the sales by payment method and
// the ABC curves of the products sold, by value and by quantity. A period is taken up once
// per run: the period's code, the send flag and the report day live in the main window's
// ReportRunState (models/ReportRunState.h).
class TDMModelo12 : public ReportModel {
    Q_OBJECT
public:
    explicit TDMModelo12(QObject* owner = nullptr);
    ~TDMModelo12() override;

    // The issuer: the frame's query under the name this model's templates read.
    Query& QDadosEmitente = QEmitente;
    const DataSetBinding frxDBDQDadosEmitente{"frxDBDQDadosEmitente", QEmitente};
    // The newest period with both moments: `codmovimentoacumulado`, `datainicial`,
    // `datafinal`; no row when there is none.
    Query QVerificaUltimoCaixaFechado;
    // The period's takings per payment method, from `D1` to `D2`: `codformapagamento`,
    // `descricao`, `valortotal` (orders and sales documents together); by description.
    Query QPagamentosRestaurante;
    const DataSetBinding frxDBDQPagamentosRestaurante{"frxDBDQPagamentosRestaurante", QPagamentosRestaurante};
    // The period's products: `codproduto`, `descricao`, `qtd`, `valor`, the period's
    // `totalqtd` and `totalvalor`, the shares `porcqtd` and `porcvalor` (percent) and the
    // curve's own share again as `porcentual`. The value curve lists them by `porcvalor`
    // descending, the quantity curve by `porcqtd` descending, then by code. Both are bound
    // under the binding name of the one layout of the two curves.
    Query QRelValorCurvaABCRestaurante;
    const DataSetBinding frxDBDQRelValorCurvaABCRestaurante{"frxDBDCurvaABC", QRelValorCurvaABCRestaurante};
    Query QRelQTDCurvaABCRestaurante;
    const DataSetBinding frxDBDQRelQTDCurvaABCRestaurante{"frxDBDCurvaABC", QRelQTDCurvaABCRestaurante};

    report::PdfExport frxPDFExport12;
    // In export and preview order.
    report::Report frxRPagamentosRestaurante;
    report::Report frxRValorCurvaABCRestaurante;
    report::Report frxRQTDCurvaABCRestaurante;

    // Reopens the issuer and the newest closed period. When that period is the one already
    // taken up, stops there. Otherwise reopens the three data queries from the period's
    // opening to its closing moment and then takes the period up: stores its code, raises
    // the send flag and makes its closing date the report day. Without a closed period the
    // data queries are reopened for no span and nothing is taken up.
    void MontandoRelatorioModelo12();

    // The reports' value callbacks: "De" and "Ate", the period's opening and closing dates as
    // short-date text. Names compare exactly; any other name leaves `value` untouched.
    void frxRPagamentosRestauranteGetValue(const QString& VarName, QVariant& Value) const;
    void frxRValorCurvaABCRestauranteGetValue(const QString& VarName, QVariant& Value) const;
    void frxRQTDCurvaABCRestauranteGetValue(const QString& VarName, QVariant& Value) const;

private:
    void PeriodGetValue(const QString& name, QVariant& value) const;
};

extern TDMModelo12* DMModelo12;
