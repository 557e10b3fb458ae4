// The dispatch: builds the configured model and exports its reports as PDF files into the
// report folder, listing them in the attachment list.
#include "data/UDMGeral.h"
#include "dispatch/ModelTable.h"
#include "dispatch/UPrincipal.h"
#include "platform/Clock.h"
#include "platform/LocaleFormat.h"
#include "report/PdfExport.h"
#include "report/Report.h"

#include <QDir>

namespace {

// Marks the window as dispatching and keeps the preview button disabled meanwhile, so that a
// preview never builds or prepares the objects that the dispatch is using.
class DispatchGuard {
public:
    explicit DispatchGuard(TFPrincipal& window)
        : window(window), previewEnabled(window.BitBtn1->isEnabled())
    {
        window.dispatching = true;
        window.BitBtn1->setEnabled(false);
    }
    ~DispatchGuard()
    {
        window.BitBtn1->setEnabled(previewEnabled);
        window.dispatching = false;
    }
    DispatchGuard(const DispatchGuard&) = delete;
    DispatchGuard& operator=(const DispatchGuard&) = delete;

private:
    TFPrincipal& window;
    const bool previewEnabled;
};

}  // namespace

void TFPrincipal::VerificaModelo()
{
    const DispatchGuard guard(*this);
    QString* const anexos[] = {&Anexo, &Anexo2, &Anexo3, &Anexo4, &Anexo5};
    for (QString* slot : anexos)
        slot->clear();

    Caminho = caminhoini + "RELATORIO/";
    if (!QDir(Caminho).exists())
        QDir().mkpath(Caminho);

    const CachedQuery& settings = DMGeral->QConfiguracaoRelatorio;
    const QDate today = Clock::Today();
    Data = DateToStr(settings.AsBoolean("relatoriodiaanterior") ? today.addDays(-1) : today).replace('/', '_');

    const ReportModelRow* model = FindReportModel(settings.AsString("modelorelatorio"));
    if (!model)
        return;
    DMGeral->ZConnection1.CheckConnection();
    model->create();
    model->build();

    for (const ModelReport& exported : model->exports) {
        if (exported.monthEnd) {
            if (!settings.AsBoolean("relatoriototalmes"))
                continue;
            model->monthEndBuild();
        }
        Hora = TimeToStr(Clock::Time()).replace(':', '-');
        QString& fileName = exported.monthEnd ? NomeArquivo2 : NomeArquivo;
        fileName = exported.stem + Data + "-" + Hora + ".pdf";

        report::PdfExport& filter = model->filter();
        filter.FileName = fileName;
        filter.DefaultPath = Caminho;
        filter.ShowDialog = false;
        filter.ShowProgress = false;
        filter.OverwritePrompt = false;
        // Prepares the report anew and writes its pages; the engine shows its own errors.
        exported.object().ExportPdf(filter);

        *anexos[exported.slot - 1] = Caminho + fileName;
    }
}
