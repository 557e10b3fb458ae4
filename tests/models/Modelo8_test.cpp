/*
 * Checks a model that fills two reports in one build: a list of clients with their instalments
 * due, and a closing of the day's movements. MontandoRelatorioModelo8 serves both, so it runs
 * before either is exported; both go through the same PDF filter. The two read different dates:
 * the client list follows the database's current date, which is why its rows are dated relative to
 * CURRENT_DATE, while the closing follows the program's clock, fixed at 21/12/2026. Later tests
 * cover failure, the dispatcher and the preview, where the two reports appear in opposite orders.
 */
#include "data/UDMGeral.h"
#include "dispatch/UPrincipal.h"
#include "models/UModelo8.h"
#include "platform/Clock.h"
#include "platform/Error.h"
#include "tests/report/EngineTesting.h"
#include "tests/models/ModelFixture.h"
#include "tests/models/ModelTesting.h"
#include "tests/models/ShopRows.h"
#include "tests/support/PdfText.h"

#include <QDir>
#include <QRegularExpression>

#include <gtest/gtest.h>

namespace {

// Clients of two cities, dated from the database's own date:
// - 1 ordered 10 and 3 days ago; open instalments due yesterday (100,00) and today (50,25)
//   count, one due tomorrow, a settled one and an open one of another client do not;
// - 2 ordered today (a cancelled quote: any status and type) and owes nothing;
// - 3 ordered 45 days ago and owes 75,00 since 30 days;
// - 4 never ordered, 5 is inactive, 6 has no city, 7 an unknown city: none is listed.
const char* const Clients = R"(
INSERT INTO cidade (codcidade, nomecidade) VALUES (1, 'CAMPINAS'), (2, 'AMERICANA');
INSERT INTO cliente (codcliente, razaosocialnome, codcidade, inativo) VALUES
 (1, 'PAULO ROBERTO LIMA', 1, false), (2, 'ANA BEATRIZ COSTA', 1, false), (3, 'ZULMIRA FERREIRA', 2, false),
 (4, 'CARLOS NUNCA COMPROU', 1, false), (5, 'JOAO INATIVO', 1, true), (6, 'SEM CIDADE', NULL, false),
 (7, 'CIDADE DESCONHECIDA', 99, false);
INSERT INTO pedidovenda (codcliente, datapedido, status, tipo, valortotalpedido) VALUES
 (1, CURRENT_DATE - 10, 'F', 'P', 10), (1, CURRENT_DATE - 3, 'A', 'P', 10), (2, CURRENT_DATE, 'C', 'O', 10),
 (3, CURRENT_DATE - 45, 'F', 'P', 10), (5, CURRENT_DATE - 1, 'F', 'P', 10), (6, CURRENT_DATE - 1, 'F', 'P', 10),
 (7, CURRENT_DATE - 1, 'F', 'P', 10);
INSERT INTO contasareceber (codcliente, situacao, datavencimento, valor) VALUES
 (1, '0', CURRENT_DATE - 1, 100), (1, '0', CURRENT_DATE, 50.25), (1, '0', CURRENT_DATE + 1, 999),
 (1, '1', CURRENT_DATE - 5, 888), (3, '0', CURRENT_DATE - 30, 75), (4, '0', CURRENT_DATE - 30, 500),
 (5, '0', CURRENT_DATE - 30, 600), (6, '0', CURRENT_DATE - 30, 700);
)";

// A day, 21/12/2026, of every movement model 8 counts, and of those it leaves out: an open
// quote, the till's opening and a withdrawal.
const char* const ClosingDay = R"(
INSERT INTO formapagamento (codformapagamento, descricao) VALUES (1, 'DINHEIRO'), (2, 'CARTÃO');
INSERT INTO cfop (codcfop, codigo) VALUES (1, '5102');
INSERT INTO modeloserie (codmodeloserie, modelo) VALUES (1, '55'), (2, '65'), (3, '2D');
INSERT INTO venda (codvenda, dataemisao, ecf, codcfop, codformapagamento, codmodeloserie) VALUES
 (1, '2026-12-21', NULL, 1, 1, 1), (2, '2026-12-21', 'ECF-01', 1, 1, 3), (3, '2026-12-21', NULL, 1, 2, 2);
INSERT INTO nfe (codvenda, status) VALUES (1, 'Transmitida');
INSERT INTO produtovenda (codvenda, quantidade, valorunitario, descontosped, acrescimosped) VALUES
 (1, 2, 60, 0, 0), (1, 1, 30, 0, 0);
INSERT INTO pgtomovimentoecf (codvenda, codformapagamento, valorpago, troco, estorno, cancelado) VALUES
 (2, 1, 80, 5, 'N', false), (3, 2, 60, 0, 'N', false);
)";
// Kept apart from ClosingDay so that a test can load the documents alone and get 285,00. The two
// quotes carry 999, an amount that would stand out in any total that took them in.
const QString OtherMovements = QString(R"(
INSERT INTO pedidovenda (datapedido, status, tipo, valortotalpedido) VALUES
 ('2026-12-21', 'A', 'P', 30), ('2026-12-21', 'F', 'P', 200), ('2026-12-21', 'A', 'O', 999), ('2026-12-21', 'F', 'O', 999);
INSERT INTO livrocaixa (datalancamento, tipo, valor, lancadomanual) VALUES
 ('2026-12-21', 'E', 60, true), ('2026-12-21', 'S', 15, true);
INSERT INTO cheque (datacompensado, tipocheque, status, valor) VALUES ('2026-12-21', 'Recebido', 'Compensado', 200);
)") + ShopReceivableAndBill + ShopTill;

// Prepares and exports a report as the dispatcher does, into the test folder.
QString Export(const ModelFixture& program, report::Report& report, const QString& name)
{
    // Takes the report as an argument because the model has two of them for its one filter.
    return ExportPdf(report, FModelo8->frxPDFExport8, program.folder.Path(), name);
}

// Turns the list into text, one line per client in the query's order, so that a whole result is
// compared at once. The amount is written in its shortest form, up to six significant digits:
// 150.25, but 75 and 0 without decimals. The query is left standing past its last row.
QStringList ClientRows(Query& query)
{
    QStringList rows;
    for (query.First(); !query.Eof(); query.Next())
        rows << QString("%1|%2|%3|%4|%5")
                    .arg(query.AsInteger("codcliente"))
                    .arg(query.AsString("razaosocialnome"), query.AsString("nomecidade"))
                    .arg(query.AsFloat("totalvencidas"))
                    .arg(query.AsString("dias_sem_comprar"));
    return rows;
}

}  // namespace

// The list is ordered by city and then by name: AMERICANA comes before CAMPINAS, and there ANA
// before PAULO although her code is higher. Client 1 owes 100 + 50,25 = 150,25, and the days count
// from the later of the two orders, 3 and not 10. Client 2 owes nothing and is still listed, with
// zero.
TEST(Modelo8, ListsTheActiveClientsWhoOrderedWithTheirInstalmentsDue)
{
    ModelFixture program;
    program.erp.Exec(ShopIssuer);
    program.erp.Exec(Clients);

    const QStringList expected = {
        "3|ZULMIRA FERREIRA|AMERICANA|75|45 dias",
        "2|ANA BEATRIZ COSTA|CAMPINAS|0|0 dias",
        "1|PAULO ROBERTO LIMA|CAMPINAS|150.25|3 dias",
    };
    // The list reads the database's date, not the program's.
    Clock::SetNow(QDateTime(QDate(2027, 2, 1), QTime(8, 0)));
    // Built with the program's clock in February 2027, the days and the amounts due have to be the
    // same as with the clock in December.
    FModelo8->MontandoRelatorioModelo8();
    EXPECT_EQ(ClientRows(FModelo8->QDadosRelatorio), expected);

    // Puts the clock back before the export, because the page prints the program's time at its
    // top.
    Clock::SetNow(QDateTime(QDate(2026, 12, 21), QTime(18, 30)));
    FModelo8->MontandoRelatorioModelo8();
    EXPECT_EQ(ClientRows(FModelo8->QDadosRelatorio), expected);

    // ClientRows has just run the query to its end; the page must list the clients from the first
    // one all the same.
    const QStringList pages = PdfPages(Export(program, FModelo8->frxReportModelo8, "parcelas.pdf"));
    ASSERT_EQ(pages.size(), 1);
    // The sum in the footer is 75 + 0 + 150,25 = 225,25.
    EXPECT_EQ(pages[0].split('\n'), QStringList({
        "21/12/2026 18:30:00",
        "RELATÓRIO DE PARCELAS EM ABERTO",
        "Emitente: CELULAR & CIA COMERCIO LTDA CNPJ/CPF: 12.345.678/0001-90",
        "Incrição Estadual: 123.456.789.110",
        "Código Cliente Cidade Total Vencidas Dias Após Ultima Compra",
        "3 ZULMIRA FERREIRA AMERICANA R$ 75,00 45 dias",
        "2 ANA BEATRIZ COSTA CAMPINAS R$ 0,00 0 dias",
        "1 PAULO ROBERTO LIMA CAMPINAS R$ 150,25 3 dias",
        "Valor Geral",
        "Valor Total",
        "R$ 225,25",
        "1",
    })) << pages[0].toStdString();
    // 595.276 x 841.89 points are A4 in portrait.
    const QString info = Output("pdfinfo", {program.folder.File("parcelas.pdf")});
    EXPECT_TRUE(info.contains(QRegularExpression("Page size:\\s+595.276 x 841.89 pts"))) << info.toStdString();
}

// The instalments are spread by i % 90 + 1, which meets each code from 1 to 90 exactly twice as i
// runs from 1 to 180; i = 90 and i = 180 both give client 1. Each client so owes 2 x 1,50 = 3,00,
// and the list 90 x 3 = 270,00.
TEST(Modelo8, ALongListNumbersItsPagesAndSumsEveryClientOnce)
{
    ModelFixture program;
    program.erp.Exec(ShopIssuer);
    // 90 clients of one city, each with one order and two instalments of 1,50 due.
    program.erp.Exec("INSERT INTO cidade (codcidade, nomecidade) VALUES (1, 'LIMEIRA');\n"
                     "INSERT INTO cliente (codcliente, razaosocialnome, codcidade, inativo)"
                     " SELECT i, 'CLIENTE ' || lpad(i::text, 3, '0'), 1, false FROM generate_series(1, 90) i;\n"
                     "INSERT INTO pedidovenda (codcliente, datapedido) SELECT i, CURRENT_DATE - i FROM generate_series(1, 90) i;\n"
                     "INSERT INTO contasareceber (codcliente, situacao, datavencimento, valor)"
                     " SELECT i % 90 + 1, '0', CURRENT_DATE, 1.5 FROM generate_series(1, 180) i");

    FModelo8->MontandoRelatorioModelo8();
    const QStringList pages = PdfPages(Export(program, FModelo8->frxReportModelo8, "longa.pdf"));
    // Asks for at least two pages and not for a fixed number, since how many rows fit on a page is
    // not the point here.
    ASSERT_GE(pages.size(), 2);
    const QString all = pages.join('\n');
    // The title and the column headings stand on the first page and are not repeated on the
    // others.
    EXPECT_EQ(all.count("RELATÓRIO DE PARCELAS EM ABERTO"), 1);
    EXPECT_EQ(all.count("Código Cliente Cidade"), 1);
    // The pattern is tied to both ends of a line, so 90 matches mean 90 complete rows; a client
    // split by the two instalments would show 1,50 and not match.
    EXPECT_EQ(all.count(QRegularExpression("^\\d+ CLIENTE \\d{3} LIMEIRA R\\$ 3,00 \\d+ dias$",
                                           QRegularExpression::MultilineOption)),
              90);
    // The page number is the last line of its page and counts from 1, while the index counts from
    // 0.
    for (int page = 0; page < pages.size(); ++page)
        EXPECT_TRUE(pages[page].endsWith(QString("\n%1").arg(page + 1))) << pages[page].toStdString();
    // The sum is printed after the last client and covers the whole list, not just the rows of its
    // page.
    EXPECT_TRUE(pages.last().contains("Valor Total\nR$ 270,00\n")) << pages.last().toStdString();
}

// The issued documents carry a + here and are added to the closed orders: 200 + 150 + 75 + 60 + 80
// + 60 + 200 = 825,00. The coupon counts net of change, 80 - 5 = 75,00. Going out are 45,50 + 15 =
// 60,50, which leaves 764,50. The open order of 30,00 is printed with * and not added; the quotes,
// the till's opening and the withdrawal have no line at all.
TEST(Modelo8, TheClosingCountsTheIssuedDocumentsBesideTheClosedOrders)
{
    ModelFixture program;
    program.erp.Exec(ShopIssuer);
    program.erp.Exec(ClosingDay);
    program.erp.Exec(OtherMovements);

    FModelo8->MontandoRelatorioModelo8();
    EXPECT_DOUBLE_EQ(FModelo8->TOTALBRUTO, 825.00);
    EXPECT_DOUBLE_EQ(FModelo8->TOTALBRUTOSAIDA, 60.50);
    EXPECT_DOUBLE_EQ(FModelo8->TOTALGERAL, 764.50);

    // Exports the closing, the second report of the same build; the client list is not needed
    // here.
    const QStringList pages = PdfPages(Export(program, FModelo8->frxReportModelo8Geral, "fechamento.pdf"));
    ASSERT_EQ(pages.size(), 1);
    EXPECT_EQ(pages[0].split('\n'), QStringList({
        "Relatório de Fechamento",
        "Emitente: CELULAR & CIA COMERCIO LTDA",
        "CNPJ/CPF: 12.345.678/0001-90 Inscrição Estadual: 123.456.789.110",
        "Data Inicial: 21/12/2026 Data Final: 21/12/2026",
        "Movimentação do Dia Valor",
        "TOTAL PEDIDOS EM ABERTO................: * R$ 30,00",
        "TOTAL PEDIDOS FECHADOS.................: + R$ 200,00",
        "TOTAL VENDIDO NF-E ...........................: + R$ 150,00",
        "TOTAL VENDIDO ECF.............................: + R$ 75,00",
        "TOTAL VENDIDO NFCE............................: + R$ 60,00",
        "TOTAL RECEBIMENTO DIA.....................: + R$ 80,00",
        "TOTAL PAGAMENTO DIA........................: - R$ 45,50",
        "TOTAL ENTRADA GERENCIAL................: + R$ 60,00",
        "TOTAL SAIDA GERENCIAL......................: - R$ 15,00",
        "TOTAL CHEQUE COMPENSADO.............: + R$ 200,00",
        "TOTAL GERAL BRUTO ENTRADAS.........: R$ 825,00",
        "TOTAL GERAL BRUTO SAIDAS................: R$ 60,50",
        "TOTAL GERAL LIQUIDO............................: R$ 764,50",
        "Emitido: 21/12/2026 As: 18:30:00",
    })) << pages[0].toStdString();

    // The label of the consumer invoices has two blanks after "VENDIDO".
    FModelo8->QMovimentacaoGeral.First();
    // Four steps from the first row lead to the fifth: open orders, closed orders, NF-E, ECF,
    // NFCE. The label is read from the query because the page's text shows a single blank there.
    for (int row = 0; row < 4; ++row)
        FModelo8->QMovimentacaoGeral.Next();
    EXPECT_EQ(FModelo8->QMovimentacaoGeral.AsString("filtro"), "NFCE");
    EXPECT_EQ(FModelo8->QMovimentacaoGeral.AsString("nome"), "TOTAL VENDIDO  NFCE............................:");
}

// Starts with no issuer and no movement loaded, so the build must cope with empty tables and still
// give its ten lines.
TEST(Modelo8, ADayWithoutMovementPrintsTenZeroLinesAndARebuildStartsFromZero)
{
    ModelFixture program;
    FModelo8->MontandoRelatorioModelo8();
    EXPECT_EQ(FModelo8->QMovimentacaoGeral.RecordCount(), 10);
    EXPECT_EQ(FModelo8->TOTALBRUTO, 0);
    EXPECT_EQ(FModelo8->TOTALGERAL, 0);
    const QString page = PdfPages(Export(program, FModelo8->frxReportModelo8Geral, "vazio.pdf")).join('\n');
    // The class of letters, blanks and hyphen covers labels such as NF-E, and the sign before the
    // amount keeps the general totals out, so ten matches are the ten movement lines, each at
    // zero.
    EXPECT_EQ(page.count(QRegularExpression("^TOTAL [A-Z -]+\\.+: [*+-] R\\$ 0,00$", QRegularExpression::MultilineOption)),
              10)
        << page.toStdString();
    EXPECT_TRUE(page.contains("TOTAL GERAL LIQUIDO............................: R$ 0,00")) << page.toStdString();

    // Only issued documents: both totals are their sum, also on a second build of the day.
    program.erp.Exec(ClosingDay);
    // 150 + 75 + 60 = 285,00. If the sums went on from the values of the last build, the second
    // pass would give 570,00.
    for (int build = 0; build < 2; ++build) {
        FModelo8->MontandoRelatorioModelo8();
        EXPECT_DOUBLE_EQ(FModelo8->TOTALBRUTO, 285.00);
        EXPECT_DOUBLE_EQ(FModelo8->TOTALGERAL, 285.00);
        EXPECT_DOUBLE_EQ(FModelo8->TOTALBRUTOSAIDA, 0);
    }
}

// The client list has no callback and takes its figures from its query. The closing asks for the
// dates in lower case and the totals in capitals.
TEST(Modelo8, OnlyTheClosingHasAValueCallbackAndItAnswersTheCommonNames)
{
    ModelFixture program;
    EXPECT_FALSE(FModelo8->frxReportModelo8.OnGetValue);
    // The callback is called further down, so the test ends here if none is set.
    ASSERT_TRUE(FModelo8->frxReportModelo8Geral.OnGetValue);
    FModelo8->TOTALGERAL = 1.5;
    FModelo8->TOTALBRUTO = 2.5;
    FModelo8->TOTALBRUTOSAIDA = 1;
    // The value "kept" stands for no answer: a name in another case, or a column of the client
    // list such as totalvencidas, must leave the value as it was.
    ExpectValues(FModelo8->frxReportModelo8Geral.OnGetValue,
                 {
                     {"datainicial", QString("21/12/2026")}, {"datafinal", QString("21/12/2026")},
                     {"TOTALGERAL", 1.5}, {"TOTALBRUTO", 2.5}, {"TOTALBRUTOSAIDA", 1.0},
                     {"DataInicial", "kept"}, {"totalgeral", "kept"}, {"totalvencidas", "kept"},
                 }, "kept");
}

// Without the city table the build fails at the client list, after the issuer's query was opened.
// The closing's ten lines and the totals of 285,00 from the good build are still there, so a
// failure in one report does not empty the other.
TEST(Modelo8, AFailingQueryEndsTheBuildAndKeepsThePreviousTotals)
{
    ModelFixture program;
    program.erp.Exec(ClosingDay);
    FModelo8->MontandoRelatorioModelo8();

    program.erp.Exec("DROP TABLE cidade");
    EXPECT_THROW(FModelo8->MontandoRelatorioModelo8(), Error);
    EXPECT_TRUE(FModelo8->QEmitente.Active());
    EXPECT_FALSE(FModelo8->QDadosRelatorio.Active());
    EXPECT_EQ(FModelo8->QMovimentacaoGeral.RecordCount(), 10);
    EXPECT_DOUBLE_EQ(FModelo8->TOTALBRUTO, 285.00);
    EXPECT_DOUBLE_EQ(FModelo8->TOTALGERAL, 285.00);
}

// The instalments go into the first attachment and the closing into the second; the three after
// them stay empty. Both files carry the same date and time in their names.
TEST(Modelo8, TheDispatchExportsTheInstalmentsFirstAndTheClosingSecond)
{
    ProgramFixture program;
    ASSERT_NO_FATAL_FAILURE(StartDispatching(program, "Modelo 08"));
    // Set after the start and before VerificaModelo, so 19-05-30 in the names is the time of the
    // export and not that of the start.
    Clock::SetNow(QDateTime(QDate(2026, 12, 21), QTime(19, 5, 30)));

    // No client is listed: the instalments' file holds its title alone.
    FPrincipal->VerificaModelo();
    EXPECT_TRUE(program.watcher.messages.isEmpty()) << program.watcher.messages.join('\n').toStdString();
    const QString folder = program.folder.Path() + "RELATORIO/";
    EXPECT_EQ(QStringList({FPrincipal->Anexo, FPrincipal->Anexo2, FPrincipal->Anexo3, FPrincipal->Anexo4,
                           FPrincipal->Anexo5}),
              QStringList({folder + "RelParcelasVencidas-21_12_2026-19-05-30.pdf",
                           folder + "RelFechamento-21_12_2026-19-05-30.pdf", "", "", ""}));
    const QStringList instalments = PdfPages(FPrincipal->Anexo);
    ASSERT_EQ(instalments.size(), 1);
    EXPECT_TRUE(instalments[0].contains("RELATÓRIO DE PARCELAS EM ABERTO")) << instalments[0].toStdString();
    EXPECT_FALSE(instalments[0].contains("Código")) << instalments[0].toStdString();
    EXPECT_TRUE(PdfText(FPrincipal->Anexo2).contains("Relatório de Fechamento"));
}

// The preview shows the closing before the client list, the reverse of the attachments. An empty
// list also differs between the two: its preview has no page, while its exported file has one with
// the title.
TEST(Modelo8, ThePreviewShowsTheClosingFirstAndTheEmptyListWithoutAPage)
{
    ModelFixture program;
    program.erp.Exec(ShopIssuer);
    // The first text of each preview's first page.
    const auto shownFirst = [&] {
        // Takes a new preview at every call, so the second call shows the clients added after the
        // first. A preview without pages is named in words, because there would be no first text
        // to read.
        QStringList shown;
        for (const auto& pages : Previewed(program.watcher, "Modelo 08"))
            shown << (pages->pages.empty() ? QString("no page") : engine_testing::Texts(pages->pages.at(0)).first());
        return shown;
    };
    EXPECT_EQ(shownFirst(), QStringList({"Relatório de Fechamento", "no page"}));

    program.erp.Exec(Clients);
    const QStringList shown = shownFirst();
    ASSERT_EQ(shown.size(), 2);
    EXPECT_EQ(shown[0], "Relatório de Fechamento");
    // The prepared page holds the date and the time as separate texts, so the first one is the
    // date alone; in the PDF's text they share a line.
    EXPECT_EQ(shown[1], "21/12/2026");
}
