#include "app/ProgramEntry.h"

#include "data/UDMGeral.h"
#include "dialogs/UConfiguracao.h"
#include "dialogs/UInfoEmailRelatorio.h"
#include "dialogs/UInformaHorarioRelatorioEmail.h"
#include "dialogs/UPermissaoADM.h"
#include "dispatch/UPrincipal.h"
#include "models/ReportModels.h"
#include "report/Report.h"
#include "report/view/ErrorBox.h"

#include <QCoreApplication>

#include <functional>
#include <vector>

namespace {

struct EntryObject {
    std::function<void()> create;
    std::function<void()> destroy;
};

template <typename Class, Class*& instance>
EntryObject Object()
{
    return {[] { new Class; }, [] { delete instance; }};
}

// The windows and the data form, each with the text of the report model after which it is
// created (empty: before every model).
struct Window {
    QString after;
    EntryObject object;
};

// The program's objects in their order of creation: the report models created at start in
// the order of their table, the windows and the data form at their places among them.
const std::vector<EntryObject>& CreationOrder()
{
    static const std::vector<EntryObject> order = [] {
        const Window windows[] = {
            {"", Object<TFPrincipal, FPrincipal>()},
            {"Modelo 01", Object<TFConfiguracao, FConfiguracao>()},
            {"Modelo 01", Object<TDMGeral, DMGeral>()},
            {"Modelo 01", Object<TFPermissaoADM, FPermissaoADM>()},
            {"Modelo 01", Object<TFInfoEmailRelatorio, FInfoEmailRelatorio>()},
            {"Modelo 08", Object<TFInformaHorarioRelatorioEmail, FInformaHorarioRelatorioEmail>()},
        };
        std::vector<EntryObject> objects;
        const auto windowsAfter = [&](const QString& model) {
            for (const Window& window : windows)
                if (window.after == model)
                    objects.push_back(window.object);
        };
        windowsAfter("");
        for (const ReportModelRow& model : ReportModels()) {
            if (!model.createdAtStart)
                continue;
            objects.push_back({model.create, model.destroy});
            windowsAfter(model.text);
        }
        return objects;
    }();
    return order;
}

}  // namespace

void CreateApplicationObjects()
{
    for (const EntryObject& object : CreationOrder())
        object.create();
    // The report models not created here (model 3) are created on first use.
}

void DestroyApplicationObjects()
{
    // The models created on first use came last.
    const std::vector<ReportModelRow>& models = ReportModels();
    for (auto model = models.rbegin(); model != models.rend(); ++model)
        if (!model->createdAtStart)
            model->destroy();
    const std::vector<EntryObject>& order = CreationOrder();
    for (auto object = order.rbegin(); object != order.rend(); ++object)
        object->destroy();
}

void InstallReportHooks()
{
    report::Report::SetDefaultHooks([] { QCoreApplication::processEvents(); }, report::ShowReportError);
}
