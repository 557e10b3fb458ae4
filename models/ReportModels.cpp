/*
 * Turns a table of typed rows, one per report model, into the untyped ReportModelRow values that
 * callers use without knowing the container classes. A Row names members by pointer to member and
 * the instance global by reference; its conversion wraps them in closures that read the global at
 * the moment of the call. A row can therefore exist before its container does, but `create` must
 * have run before the build, filter, export or preview closures are called. The table is built
 * once, on first use, and searched by exact text.
 */
#include "models/ReportModels.h"

#include "models/UDMModelo1.h"
#include "models/UDMModelo10.h"
#include "models/UDMModelo11.h"
#include "models/UDMModelo12.h"
#include "models/UDMModelo13.h"
#include "models/UDMModelo2.h"
#include "models/UDMModelo3.h"
#include "models/UDMModelo4.h"
#include "models/UDMModelo5.h"
#include "models/UDMModelo6.h"
#include "models/UDMModelo7.h"
#include "models/UDMModelo9.h"
#include "models/UModelo8.h"

#include <QCoreApplication>

#include <algorithm>

namespace {

// An exported report of `Model`: its report object and the stem of its file name.
template <typename Model>
struct Export {
    report::Report Model::*object;
    const char* stem;
    // The table's short form {object, stem} leaves this false, so a month-end report has to set it
    // by name.
    bool monthEnd = false;
};

// A model's row as the table below writes it: the container's instance global and the
// members that the dispatcher, the preview and the program entry use.
template <typename Model>
struct Row {
    const char* text;
    // A reference to the global pointer, not a copy of its value: the table is built once, while
    // the global changes as containers are created and destroyed.
    Model*& instance;
    void (Model::*build)();
    report::PdfExport Model::*filter;
    std::vector<Export<Model>> exports;
    // Empty: the exported reports, each once, in export order.
    std::vector<report::Report Model::*> previews = {};
    // Null means the model has no month-end build; the conversion turns that into an empty
    // function.
    void (Model::*monthEndBuild)() = nullptr;
    // The conversion passes all three flags explicitly, so these defaults, not those of
    // ReportModelRow, decide what a table entry gets when it omits one.
    bool createdAtStart = true;
    bool preparedBeforePreview = false;
    bool sendsEachPeriodOnce = false;

    // The implicit conversion lets rows of different Model types stand in one list of
    // ReportModelRow.
    operator ReportModelRow() const
    {
        // The closures capture the address of the global and not `this`, because the Row is a
        // temporary that is gone once the table is built.
        Model** const container = &instance;
        // The inner return type is spelled out because a deduced one would drop the reference and
        // return the report by value.
        const auto member = [container](report::Report Model::*object) {
            return [container, object]() -> report::Report& { return (*container)->*object; };
        };
        // A null member pointer gives an empty std::function, so a caller can test whether the
        // operation exists before calling it.
        const auto operation = [container](void (Model::*call)()) -> std::function<void()> {
            if (!call)
                return {};
            return [container, call] { ((*container)->*call)(); };
        };

        // The values are positional and must follow the declaration order of ReportModelRow; the
        // three flags at the end have the same type, so swapping them would still compile.
        ReportModelRow row{text,
                           [container] {
                               // The new object is not stored here: this relies on the constructor
                               // putting itself in the global, as TFModelo1 and TFModelo10 do. A
                               // second call then finds the pointer set and creates nothing. The
                               // application object is the parent and so deletes a container that
                               // `destroy` has not.
                               if (!*container)
                                   new Model(QCoreApplication::instance());
                           },
                           operation(build),
                           operation(monthEndBuild),
                           [container, filter = filter]() -> report::PdfExport& { return (*container)->*filter; },
                           {},
                           {},
                           [container] { delete *container; },
                           createdAtStart,
                           preparedBeforePreview,
                           sendsEachPeriodOnce};
        // A list given in the table is taken as it stands; otherwise the loop below collects the
        // exported reports.
        std::vector<report::Report Model::*> shown = previews;
        for (const Export<Model>& exported : exports) {
            // The slot is the number of exports already in the row plus one, so the first gets 1
            // and model 11's fifth gets 5. Reordering a row's exports therefore moves its reports
            // to other attachment slots.
            row.exports.push_back({member(exported.object), exported.stem, int(row.exports.size()) + 1,
                                   exported.monthEnd});
            // The test is on `previews`, not on `shown`, which grows during the loop. The search
            // drops repeats: model 1 exports frxReportModelo1 twice, daily and month-end, but
            // previews it once.
            if (previews.empty() && std::find(shown.begin(), shown.end(), exported.object) == shown.end())
                shown.push_back(exported.object);
        }
        for (report::Report Model::*object : shown)
            row.previews.push_back(member(object));
        return row;
    }
};

}  // namespace

const std::vector<ReportModelRow>& ReportModels()
{
    // A function-local static is initialised once and never resized here, so pointers to its rows
    // stay valid until the program ends. Models 8 and 10 list their previews because these run in
    // the reverse of the export order: model 10 exports frxReportModelo10 first and previews it
    // second.
    static const std::vector<ReportModelRow> rows{
        Row{.text = "Modelo 01",
            .instance = FModelo1,
            .build = &TFModelo1::MontandoRelatorioModelo1,
            .filter = &TFModelo1::frxPDFExport1,
            .exports = {{&TFModelo1::frxReportModelo1, "RelFechamento-"},
                        {.object = &TFModelo1::frxReportModelo1, .stem = "RelFechamentoMensal-", .monthEnd = true}},
            .monthEndBuild = &TFModelo1::MontandoRelatorioModelo1FimdeMes,
            .preparedBeforePreview = true},
        Row{.text = "Modelo 02",
            .instance = FModelo2,
            .build = &TFModelo2::MontandoRelatorioModelo2,
            .filter = &TFModelo2::frxPDFExport2,
            .exports = {{&TFModelo2::frxReportModelo2, "RelFechamento-"}}},
        Row{.text = "Modelo 03",
            .instance = FModelo3,
            .build = &TFModelo3::MontandoRelatorioModelo3,
            .filter = &TFModelo3::frxPDFExport3,
            .exports = {{&TFModelo3::frxReportModelo3, "RelFechamento-"}},
            .createdAtStart = false},
        Row{.text = "Modelo 04",
            .instance = FModelo4,
            .build = &TFModelo4::MontandoRelatorioModelo4,
            .filter = &TFModelo4::frxPDFExport4,
            .exports = {{&TFModelo4::frxReportModelo4, "RelFechamento-"}}},
        Row{.text = "Modelo 05",
            .instance = FModelo5,
            .build = &TFModelo5::MontandoRelatorioModelo5,
            .filter = &TFModelo5::frxPDFExport5,
            .exports = {{&TFModelo5::frxReportModelo5, "RelFechamento-"}}},
        Row{.text = "Modelo 06",
            .instance = FModelo6,
            .build = &TFModelo6::MontandoRelatorioModelo6,
            .filter = &TFModelo6::frxPDFExport6,
            .exports = {{&TFModelo6::frxReportModelo6, "RelFechamento-"}}},
        Row{.text = "Modelo 07",
            .instance = FModelo7,
            .build = &TFModelo7::MontandoRelatorioModelo7,
            .filter = &TFModelo7::frxPDFExport7,
            .exports = {{&TFModelo7::frxReportModelo7, "RelFechamento-"}}},
        Row{.text = "Modelo 08",
            .instance = FModelo8,
            .build = &TFModelo8::MontandoRelatorioModelo8,
            .filter = &TFModelo8::frxPDFExport8,
            .exports = {{&TFModelo8::frxReportModelo8, "RelParcelasVencidas-"},
                        {&TFModelo8::frxReportModelo8Geral, "RelFechamento-"}},
            .previews = {&TFModelo8::frxReportModelo8Geral, &TFModelo8::frxReportModelo8}},
        Row{.text = "Modelo 09",
            .instance = FModelo9,
            .build = &TFModelo9::MontandoRelatorioModelo9,
            .filter = &TFModelo9::frxPDFExport9,
            .exports = {{&TFModelo9::frxReportModelo9, "RelFechamento-"}}},
        Row{.text = "Modelo 10",
            .instance = FModelo10,
            .build = &TFModelo10::MontandoRelatorioModelo10,
            .filter = &TFModelo10::frxPDFExport10,
            .exports = {{&TFModelo10::frxReportModelo10, "RelFechamentoVendas-"},
                        {&TFModelo10::frxReport2Modelo10, "RelFechamento-"}},
            .previews = {&TFModelo10::frxReport2Modelo10, &TFModelo10::frxReportModelo10}},
        Row{.text = "Modelo 11",
            .instance = FModelo11,
            .build = &TFModelo11::MontandoRelatorioModelo11,
            .filter = &TFModelo11::frxPDFExport11,
            .exports = {{&TFModelo11::frxRPedidoAbertoMOD11, "RelPedidosAbertos-"},
                        {&TFModelo11::frxRContasAReceberMOD11, "RelContasAReceberAbertas-"},
                        {&TFModelo11::frxReportLivrocaixaDetalhadoMOD11, "RelLivrocaixaDetalhado-"},
                        {&TFModelo11::frxRContasAReceberQuitadasMOD11, "RelContasAReceberQuitadasMes-"},
                        {&TFModelo11::frxRContasAPagarPagasMOD11, "RelContasAPagarPagasMes-"}}},
        Row{.text = "Modelo 12",
            .instance = DMModelo12,
            .build = &TDMModelo12::MontandoRelatorioModelo12,
            .filter = &TDMModelo12::frxPDFExport12,
            .exports = {{&TDMModelo12::frxRPagamentosRestaurante, "RelPagamentosRestaurante-"},
                        {&TDMModelo12::frxRValorCurvaABCRestaurante, "RelCurvaABCRestaurantePorValores-"},
                        {&TDMModelo12::frxRQTDCurvaABCRestaurante, "RelCurvaABCRestaurantePorQuantidade-"}},
            .sendsEachPeriodOnce = true},
        Row{.text = "Modelo 13",
            .instance = FModelo13,
            .build = &TFModelo13::MontandoRelatorioModelo13,
            .filter = &TFModelo13::frxPDFExport13,
            .exports = {{&TFModelo13::frxReportModelo13, "RelFechamento-"},
                        {&TFModelo13::frxRelFechamentoPedidoMOD4, "RelFechamentoPedidoDetalhado-"}}},
    };
    return rows;
}

const ReportModelRow* FindReportModel(const QString& modelorelatorio)
{
    // The loop variable must stay a reference, since the address of the matching row is returned
    // to the caller.
    for (const ReportModelRow& row : ReportModels())
        if (row.text == modelorelatorio)
            return &row;
    return nullptr;
}
