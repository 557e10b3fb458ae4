// The preview: after the administrator login, builds the configured model and shows its
// reports on screen.
#include "dispatch/Preview.h"

#include "data/UDMGeral.h"
#include "dialogs/UPermissaoADM.h"
#include "dispatch/UPrincipal.h"
#include "models/ReportModels.h"
#include "report/Report.h"
#include "report/view/PreviewWindow.h"

namespace {

// Keeps the report timer from starting a dispatch while the preview builds and shows the
// same model's objects (the dispatch in turn disables the preview button while it runs).
class PreviewGuard {
public:
    PreviewGuard() : earlier(FPrincipal->previewOpen) { FPrincipal->previewOpen = true; }
    ~PreviewGuard() { FPrincipal->previewOpen = earlier; }
    PreviewGuard(const PreviewGuard&) = delete;
    PreviewGuard& operator=(const PreviewGuard&) = delete;

private:
    const bool earlier;
};

}  // namespace

void PreviewReportModel(const ReportModelRow& model)
{
    const PreviewGuard guard;
    DMGeral->ZConnection1.CheckConnection();
    model.create();
    model.build();
    if (model.preparedBeforePreview && !model.previews.empty())
        model.previews.front()().PrepareReport();
    for (const auto& shown : model.previews)
        report::PreviewWindow::ShowReport(shown());
}

void TFPrincipal::BitBtn1Click()
{
    permissao = false;
    if (!FPermissaoADM)
        new TFPermissaoADM();
    FPermissaoADM->exec();
    if (!permissao)
        return;
    if (const ReportModelRow* model = FindReportModel(DMGeral->QConfiguracaoRelatorio.AsString("modelorelatorio")))
        PreviewReportModel(*model);
}
