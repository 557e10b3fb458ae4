/*
 * Checks the cash book report of one day, from the entries in the database to the text, colours
 * and size of the exported PDF. The fixture loads a fixed set of entries and opens the report
 * settings. The tests then build the report through FModelo6 and inspect it in three ways: as
 * exported page text, as prepared page primitives, or through the model's datasets and value
 * callback. The build has to come before an export or a prepare, because it fills the data that
 * the report lists. One settings flag moves the reported day from today to an earlier day, and the
 * tests switch it through a shared helper.
 */
#include "data/UDMGeral.h"
#include "models/ReportModels.h"
#include "models/UDMModelo6.h"
#include "platform/Clock.h"
#include "platform/Error.h"
#include "tests/models/ModelFixture.h"
#include "tests/models/ModelTesting.h"
#include "tests/report/EngineTesting.h"
#include "tests/support/PdfText.h"

#include <QRegularExpression>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

// The cash book of 21/12/2026 with entries of the two days before and the day after. Plan
// accounts: 1 "VENDAS" (entry), 2 "FORNECEDORES" (exit), 3 "AJUSTES" (type "A": the entry's
// own type decides), 4 "TRANSFERENCIA" (moves no cash), 5 "BRINDES" (cash flag empty),
// 6 "SUPRIMENTO" (empty type). Receivable 10 is Maria's.
const char* const CashBookDays = R"(
INSERT INTO emitente (razaosocial, cnpjcpf, inscricaoestadualrg)
 VALUES ('LOJA DEMONSTRAÇÃO LTDA', '12.345.678/0001-90', '123.456.789');
INSERT INTO planoconta (codplanoconta, descicao, tipo, tipodinheiro) VALUES
 (1, 'VENDAS', 'E', true), (2, 'FORNECEDORES', 'S', true), (3, 'AJUSTES', 'A', true),
 (4, 'TRANSFERENCIA', 'E', false), (5, 'BRINDES', 'E', NULL), (6, 'SUPRIMENTO', '', true);
INSERT INTO cliente (codcliente, razaosocialnome) VALUES (1, 'MARIA SILVA'), (2, 'JOSE SOUZA');
INSERT INTO fornecedor (codfornecedor, razaossocialnome) VALUES (1, 'DISTRIBUIDORA NORTE'), (2, 'ATACADO SUL');
INSERT INTO contasareceber (codcontasarecebeer, codcliente) VALUES (10, 1);
INSERT INTO contasapagar (codcontasapagar, codfornecedor) VALUES (1, 1);
INSERT INTO livrocaixa (codlivrocaixa, datalancamento, codplanoconta, tipo, tipoambos, descricao, valor,
                        codcontasareceber, codcontasapagar, codcliente, codfornecedor) VALUES
 (8, '2026-12-21', 6, 'E', 'E', 'Suprimento', 1012.50, NULL, NULL, NULL, NULL),
 (1, '2026-12-21', 1, 'E', 'E', 'Venda balcão', 100, 10, NULL, 2, NULL),
 (2, '2026-12-21', 2, 'S', 'S', 'Compra mercadoria', 130, NULL, 1, NULL, 2),
 (3, '2026-12-21', 3, 'E', 'E', 'Sobra de caixa', 30, NULL, NULL, NULL, 2),
 (4, '2026-12-21', 4, 'E', 'E', 'Depósito banco', 500, NULL, NULL, 2, NULL),
 (5, '2026-12-21', 3, 'S', 'S', 'Quebra de caixa', 12.50, NULL, NULL, NULL, NULL),
 (6, '2026-12-21', 5, 'E', 'E', 'Brinde', 5, NULL, NULL, NULL, NULL),
 (7, '2026-12-21', NULL, 'E', 'E', 'Sem plano', 8, NULL, NULL, NULL, NULL),
 (20, '2026-12-20', 1, 'E', 'E', 'Ontem', 999, NULL, NULL, NULL, NULL),
 (19, '2026-12-19', 1, 'E', 'E', 'Anteontem', 77, NULL, NULL, NULL, NULL),
 (22, '2026-12-22', 1, 'E', 'E', 'Amanhã', 55, NULL, NULL, NULL, NULL);
)";

// Exports the cash book through the model's filter and reads its pages back.
QStringList Export(const QTemporaryDir& dir)
{
    // The file name is fixed, so a second export in the same test writes to the same path. The
    // page size check opens the PDF under this name too.
    return ExportPdfPages(FModelo6->frxReportModelo6, FModelo6->frxPDFExport6, dir.path(), "RelFechamento.pdf");
}

// Writes the flag through the settings dataset that SetUp left open, so it can be switched several
// times within a test, before or after a build.
void SetRelatorioDiaAnterior(bool set)
{
    DMGeral->QConfiguracaoRelatorio.SetField("relatoriodiaanterior", set);
    DMGeral->QConfiguracaoRelatorio.Post();
}

// googletest makes a new fixture object for each test, so SetUp loads the entries again after a
// test that deletes rows or drops tables.
class Modelo6 : public ::testing::Test {
protected:
    void SetUp() override
    {
        program.erp.Exec(CashBookDays);
        program.InsertSettingsRow();
        // Opened only after the settings row is inserted, since the flag helper edits that row
        // through this dataset.
        DMGeral->QConfiguracaoRelatorio.Open();
    }
    ModelFixture program;
    QTemporaryDir dir;
};

}  // namespace

// Follows the balance through the day: 100 - 130 = -30, + 30 = 0, the 500 deposit is skipped, -
// 12,50 = -12,50, the entries of 5 and 8 are skipped, + 1.012,50 = 1.000,00. An entry whose plan
// has an empty cash flag, or which has no plan, is listed but leaves the balance alone. Entry 8 is
// inserted first and expected last, so the listing must not depend on insertion order. The bill's
// supplier wins over the entry's own one, as DISTRIBUIDORA NORTE shows.
TEST_F(Modelo6, ListsTodaysEntriesWithTheDaysRunningCashBalance)
{
    FModelo6->MontandoRelatorioModelo6();
    const QStringList pages = Export(dir);
    // Stops the test here if the page count differs, because the checks below index the first
    // page.
    ASSERT_EQ(pages.size(), 1);
    // The receivable's client wins over the entry's own client; plans that move no cash keep
    // the balance.
    EXPECT_EQ(pages[0].split('\n'), QStringList({
        "21/12/2026 18:30:00",
        "Relatório Livro Caixa",
        "Emitente: LOJA DEMONSTRAÇÃO LTDA",
        "CNPJ/CPF: 12.345.678/0001-90 Incrição Estadual: 123.456.789",
        "Filtro: De: 21/12/2026 Até: 21/12/2026",
        "Descrição Razão Social Plano de Contas Tipo Data Valor Saldo",
        "Venda balcão MARIA SILVA VENDAS E 21/12/2026 R$ 100,00 R$ 100,00",
        "Compra mercadoria DISTRIBUIDORA NORTE FORNECEDORES S 21/12/2026 R$ 130,00 -R$ 30,00",
        "Sobra de caixa ATACADO SUL AJUSTES E 21/12/2026 R$ 30,00 R$ 0,00",
        "Depósito banco JOSE SOUZA TRANSFERENCIA E 21/12/2026 R$ 500,00 R$ 0,00",
        "Quebra de caixa AJUSTES S 21/12/2026 R$ 12,50 -R$ 12,50",
        "Brinde BRINDES E 21/12/2026 R$ 5,00 -R$ 12,50",
        "Sem plano E 21/12/2026 R$ 8,00 -R$ 12,50",
        "Suprimento SUPRIMENTO E 21/12/2026 R$ 1.012,50 R$ 1.000,00",
        "Saldo Filtrado : R$ 1.000,00",
        "1",
    })) << pages[0].toStdString();

    const QString info = Output("pdfinfo", {dir.filePath("RelFechamento.pdf")});
    // 841.89 x 595.276 points is A4 in landscape, 297 x 210 mm.
    EXPECT_TRUE(info.contains(QRegularExpression("Page size:\\s+841.89 x 595.276 pts"))) << info.toStdString();
}

// Works on the prepared page instead of the PDF text, since colours and fills are lost when only
// the text is read back.
TEST_F(Modelo6, RowsAreColouredByTheirBalanceAndShadedInTurn)
{
    FModelo6->MontandoRelatorioModelo6();
    ASSERT_TRUE(FModelo6->frxReportModelo6.PrepareReport());
    const report::Page& page = FModelo6->frxReportModelo6.Prepared()->pages.at(0);
    // A balance of exactly 0 keeps the colour of the row before it.
    const struct {
        const char* description;
        QColor colour;
    } rows[] = {{"Venda balcão", Qt::blue},   {"Compra mercadoria", Qt::red}, {"Sobra de caixa", Qt::red},
                {"Depósito banco", Qt::red},  {"Quebra de caixa", Qt::red},   {"Brinde", Qt::red},
                {"Sem plano", Qt::red},       {"Suprimento", Qt::blue}};
    for (const auto& row : rows) {
        const report::TextRun* run = engine_testing::FindRun(page, row.description);
        // Ends the test when a description is not on the page, before the null pointer would be
        // dereferenced on the next line.
        ASSERT_NE(run, nullptr) << row.description;
        EXPECT_EQ(run->color, row.colour) << row.description;
    }
    // The colour covers the other cells of a row as well: the client in the first row and the
    // value in the last one are blue like their descriptions.
    EXPECT_EQ(engine_testing::FindRun(page, "MARIA SILVA")->color, QColor(Qt::blue));
    EXPECT_EQ(engine_testing::FindRun(page, "R$ 1.012,50")->color, QColor(Qt::blue));

    QList<QColor> fills;
    // Collects the filled rectangles in page order. The eight expected fills match the eight
    // entries, starting with grey, so a filled rectangle anywhere else on the page would break the
    // comparison.
    for (const report::Primitive& primitive : page.primitives)
        if (const auto* rect = std::get_if<report::Rect>(&primitive); rect && rect->fill.isValid())
            fills << rect->fill;
    const QColor grey(235, 235, 235), white(Qt::white);
    EXPECT_EQ(fills, QList<QColor>({grey, white, grey, white, grey, white, grey, white}));
}

// The step back happens at most twice: with the 20th empty the report takes the 19th, and it stays
// on the 19th even when that day is empty too.
TEST_F(Modelo6, ThePreviousDayGoesBackOneMoreDayWhenYesterdayIsEmpty)
{
    const struct {
        const char* deleted;  // entries removed first
        const char* day;
        const char* firstRow;  // null: no listing
    } cases[] = {
        {"", "20/12/2026", "Ontem VENDAS E 20/12/2026 R$ 999,00 R$ 999,00"},
        {"datalancamento = '2026-12-20'", "19/12/2026", "Anteontem VENDAS E 19/12/2026 R$ 77,00 R$ 77,00"},
        {"datalancamento < '2026-12-21'", "19/12/2026", nullptr},
    };
    SetRelatorioDiaAnterior(true);
    // The deletions add up, so the order of the cases matters: the third starts with the 20th
    // already gone and removes the 19th as well.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.day);
        if (*c.deleted)
            program.erp.Exec(QString("DELETE FROM livrocaixa WHERE ") + c.deleted);
        FModelo6->MontandoRelatorioModelo6();
        EXPECT_EQ(FModelo6->datarelatorio, c.day);
        // The pages are joined into one list of lines, so the indexes below count from the top of
        // the document: 0 to 4 are the heading up to the filter, 5 the column titles, 6 the first
        // entry.
        const QStringList lines = Export(dir).join('\n').split('\n');
        EXPECT_EQ(lines.at(4), QString("Filtro: De: %1 Até: %1").arg(c.day));
        if (c.firstRow) {
            EXPECT_EQ(lines.at(6), c.firstRow);
            EXPECT_EQ(lines.size(), 9);
        } else {
            // Without entries the column titles and the balance line disappear along with the
            // rows, leaving the five heading lines and the page number. A day with one entry has 5
            // + 1 + 1 + 1 + 1 = 9 lines.
            EXPECT_EQ(lines.size(), 6) << lines.join('\n').toStdString();
            EXPECT_EQ(lines.last(), "1");
        }
    }
}

// The flag changes between the calls without a new build, and the answer follows it: the 20th when
// set, the 21st when not. Names are case sensitive.
TEST_F(Modelo6, ValueCallbackReadsTheFlagAtEveryCall)
{
    SetRelatorioDiaAnterior(true);
    FModelo6->MontandoRelatorioModelo6();
    const struct {
        bool flag;
        const char* name;
        QVariant expected;
    } cases[] = {
        {true, "DataInicial", QString("20/12/2026")}, {true, "DataFinal", QString("20/12/2026")},
        {false, "DataInicial", QString("21/12/2026")}, {false, "DataFinal", QString("21/12/2026")},
        {false, "datainicial", QVariant()},           {true, "datafinal", QVariant()},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        SetRelatorioDiaAnterior(c.flag);
        // Starts invalid for each case, so a name the callback does not know is recognised by the
        // value staying untouched.
        QVariant value;
        FModelo6->frxReportModelo6GetValue(c.name, value);
        EXPECT_EQ(value, c.expected);
    }
    // A build without the flag leaves the reported day of the last one.
    FModelo6->MontandoRelatorioModelo6();
    EXPECT_EQ(FModelo6->datarelatorio, "20/12/2026");
}

// The issuer is queried before the entries. When its query fails, the build stops there and the
// eight entries of the earlier build remain loaded.
TEST_F(Modelo6, AFailingQueryEndsTheBuild)
{
    FModelo6->MontandoRelatorioModelo6();
    program.erp.Exec("DROP TABLE emitente");
    EXPECT_THROW(FModelo6->MontandoRelatorioModelo6(), Error);
    EXPECT_FALSE(FModelo6->QEmitente.Active());
    EXPECT_EQ(FModelo6->QDadosRelatorio.RecordCount(), 8);

    // The issuer table comes back without rows, which is enough for its query to open. The dropped
    // supplier table now makes the entries query fail instead, and that dataset ends up closed.
    program.erp.Exec("CREATE TABLE emitente (razaosocial varchar(41), nomefantasia varchar(41),"
                     " cnpjcpf varchar(18), inscricaoestadualrg varchar(20)); DROP TABLE fornecedor");
    EXPECT_THROW(FModelo6->MontandoRelatorioModelo6(), Error);
    EXPECT_TRUE(FModelo6->QEmitente.Active());
    EXPECT_FALSE(FModelo6->QDadosRelatorio.Active());
}

// Comparing addresses proves that the dispatch row refers to the model's own report and export
// filter, not to equal copies.
TEST_F(Modelo6, TheDispatchExportsTheCashBookAndThePreviewShowsIt)
{
    const ReportModelRow* row = FindReportModel("Modelo 06");
    ASSERT_NE(row, nullptr);
    row->build();
    ASSERT_EQ(row->exports.size(), 1u);
    EXPECT_EQ(row->exports[0].stem, "RelFechamento-");
    EXPECT_EQ(&row->exports[0].object(), &FModelo6->frxReportModelo6);
    EXPECT_EQ(&row->filter(), &FModelo6->frxPDFExport6);
    ExpectPreviews("Modelo 06", {&FModelo6->frxReportModelo6});
    EXPECT_EQ(FModelo6->QDadosRelatorio.RecordCount(), 8);
}
