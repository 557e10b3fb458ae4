#pragma once
#include "models/ReportModel.h"
#include "report/PdfExport.h"
#include "report/Report.h"

// Report model 8: the open instalments already due of the active clients who have ordered,
// "RELATÓRIO DE PARCELAS EM ABERTO", and the day's closing "Relatório de Fechamento" with the
// movement summary and the totals lines.
class TFModelo8 : public ReportModel {
    Q_OBJECT
public:
    explicit TFModelo8(QObject* owner = nullptr);
    ~TFModelo8() override;

    // One row per active client with a known city and at least one order, by city and name:
    // `codcliente`, `razaosocialnome`, `totalvencidas` (the open receivables due by the
    // database's date, 0 when none), `dias_sem_comprar` (days since the last order followed
    // by " dias"), `nomecidade`. No parameters.
    Query QDadosRelatorio;
    const DataSetBinding frxDBDQDadosRelatorio{"frxDBDQDadosRelatorio", QDadosRelatorio};
    Query QMovimentacaoGeral;
    const DataSetBinding frxDBDQMovimentacaoGeral{"frxDBDQMovimentacaoGeral", QMovimentacaoGeral};

    report::PdfExport frxPDFExport8;
    // The clients' list; prints only data-set fields, and no page when no client is listed.
    report::Report frxReportModelo8;
    // The day's closing.
    report::Report frxReportModelo8Geral;

    // Reopens the queries (the movement summary for today) and computes the totals.
    void MontandoRelatorioModelo8();
    // The closing's value callback: the common names of the closing reports.
    void frxReportModelo8GeralGetValue(const QString& VarName, QVariant& Value);
};

extern TFModelo8* FModelo8;
