/*
 * Checks the closing report of FModelo5, in which invoices and coupons add to the day's takings
 * along with the closed orders. The tests write rows for 21/12/2026, run MontandoRelatorioModelo5
 * and then look at its totals, its datasets or the text of the exported PDF. The value callback is
 * tested without a build, since it reads the total fields and the clock directly. Coupons are
 * chosen to differ in model and payment rows, because these decide which line a sale lands on and
 * whether it counts at all.
 */
#include "models/UDMModelo5.h"
#include "platform/Clock.h"
#include "platform/Error.h"
#include "tests/models/ModelFixture.h"
#include "tests/models/ModelTesting.h"
#include "tests/models/ShopRows.h"
#include "tests/support/PdfText.h"

#include <QFile>
#include <QRegularExpression>

#include <gtest/gtest.h>

namespace {

// A day of a small phone-accessory shop, 21/12/2026:
// - invoice 1 (model 55, paid by PIX, 150,00): 2 chargers at 60,00 and 1 cable at 30,00;
// - coupon 2 (model 2D, printer ECF-01, paid 40,00 cash and 35,00 card): 1 case at 35,00 and
//   2 screen protectors at 20,00;
// - coupon 3 (model 65, printer ECF-01, 60,00 by card): 2 cables at 30,00;
// - coupon 4 (model 2D) whose only payment row was cancelled: 5 cases;
// - a closed order of 200,00, a receivable received (80,00), a bill paid (45,50), the till
//   opened with 100,00 and a withdrawal of 20,00.
const QString ShopDay = QString(ShopIssuer) + ShopPaymentForms + R"(
INSERT INTO cfop (codcfop, codigo) VALUES (1, '5102');
INSERT INTO modeloserie (codmodeloserie, modelo) VALUES (1, '55'), (2, '65'), (3, '2D');
INSERT INTO produto (codproduto, descricao) VALUES
 (1, 'CABO USB TIPO C'), (2, 'CAPA SILICONE'), (3, 'CARREGADOR 20W'), (4, 'PELICULA VIDRO');
INSERT INTO venda (codvenda, dataemisao, ecf, codcfop, codformapagamento, codmodeloserie, valortotalnf) VALUES
 (1, '2026-12-21', NULL, 1, 3, 1, 150), (2, '2026-12-21', 'ECF-01', 1, 1, 3, 75),
 (3, '2026-12-21', 'ECF-01', 1, 2, 2, 60), (4, '2026-12-21', 'ECF-01', 1, 1, 3, 175);
INSERT INTO nfe (codvenda, status) VALUES (1, 'Transmitida');
INSERT INTO produtovenda (codvenda, codproduto, quantidade, valorunitario, valortotal, descontosped, acrescimosped) VALUES
 (1, 3, 2, 60, 120, 0, 0), (1, 1, 1, 30, 30, 0, 0), (2, 2, 1, 35, 35, 0, 0), (2, 4, 2, 20, 40, 0, 0),
 (3, 1, 2, 30, 60, 0, 0), (4, 2, 5, 35, 175, 0, 0);
INSERT INTO pgtomovimentoecf (codvenda, codformapagamento, valorpago, troco, estorno, cancelado) VALUES
 (2, 1, 40, 0, 'N', false), (2, 2, 35, 0, 'N', false), (3, 2, 60, 0, 'N', false), (4, 1, 175, 0, 'N', true);
INSERT INTO pedidovenda (datapedido, status, tipo, valortotalpedido) VALUES ('2026-12-21', 'F', 'P', 200);
)" + ShopReceivableAndBill + ShopTill;

// Prepares and exports the report as the dispatcher does, into the test folder.
QString Export(const ModelFixture& program, const QString& name)
{
    // Returns the path and not the pages, because the first test also hands the file to pdfinfo.
    // It prints the current state of FModelo5, so a build has to come before it.
    return ExportPdf(FModelo5->frxReportModelo5, FModelo5->frxPDFExport5, program.folder.Path(), name);
}

}  // namespace

TEST(Modelo5, WritesTheDaysClosingWithItsFiguresInOrder)
{
    ModelFixture program;
    program.erp.Exec(ShopDay);

    FModelo5->MontandoRelatorioModelo5();
    // In: order 200,00, invoice 150,00, coupons 75,00 and 60,00, receivable 80,00 and till 100,00
    // make 665,00. Out: bill 45,50 and withdrawal 20,00 make 65,50. Coupon 4 adds nothing; with
    // its 175,00 the gross would be 840,00.
    EXPECT_DOUBLE_EQ(FModelo5->TOTALBRUTO, 665.00);
    EXPECT_DOUBLE_EQ(FModelo5->TOTALBRUTOSAIDA, 65.50);
    EXPECT_DOUBLE_EQ(FModelo5->TOTALGERAL, 599.50);

    const QString pdf = Export(program, "RelFechamento-21_12_2026-18-30-00.pdf");
    const QStringList pages = PdfPages(pdf);
    ASSERT_EQ(pages.size(), 1);
    // The model splits the coupons: 2D goes to the ECF line (40 + 35 = 75,00) and 65 to the NFCE
    // line. The payment list covers the invoice and the ECF coupon only, 35 + 40 + 150 = 225,00,
    // so the 60,00 paid by card on coupon 3 is not in CARTÃO. The product list does include that
    // coupon: one cable from the invoice and two from coupon 3 give 3 for 90,00. Products follow
    // their description, which here happens to match the order of their codes.
    EXPECT_EQ(pages[0].split('\n'), QStringList({
        "Relatório de Fechamento",
        "Emitente: CELULAR & CIA COMERCIO LTDA",
        "CNPJ/CPF: 12.345.678/0001-90 Inscrição Estadual: 123.456.789.110",
        "Data Inicial: 21/12/2026 Data Final: 21/12/2026",
        "Movimentação do Dia Valor",
        "TOTAL ORÇAMENTOS EM ABERTO.......: * R$ 0,00",
        "TOTAL ORÇAMENTOS FECHADOS........: * R$ 0,00",
        "TOTAL PEDIDOS EM ABERTO................: * R$ 0,00",
        "TOTAL PEDIDOS FECHADOS.................: + R$ 200,00",
        "TOTAL VENDIDO NF-E ...........................: + R$ 150,00",
        "TOTAL VENDIDO ECF.............................: + R$ 75,00",
        "TOTAL VENDIDO NFCE.............................: + R$ 60,00",
        "TOTAL RECEBIMENTO DIA.....................: + R$ 80,00",
        "TOTAL PAGAMENTO DIA........................: - R$ 45,50",
        "TOTAL ENTRADA CAIXA.........................: + R$ 100,00",
        "TOTAL SAIDA CAIXA...............................: - R$ 20,00",
        "TOTAL ENTRADA GERENCIAL................: + R$ 0,00",
        "TOTAL SAIDA GERENCIAL......................: - R$ 0,00",
        "TOTAL CHEQUE COMPENSADO.............: + R$ 0,00",
        "Forma Pagamento Valor",
        "CARTÃO R$ 35,00",
        "DINHEIRO R$ 40,00",
        "PIX R$ 150,00",
        "TOTAL GERAL BRUTO ENTRADAS.........: R$ 665,00",
        "TOTAL GERAL BRUTO SAIDAS................: R$ 65,50",
        "TOTAL GERAL LIQUIDO............................: R$ 599,50",
        "PRODUTOS MOVIMENTADOS",
        "Código Descrição QTD. Total R$ Total",
        // The case and the protectors of coupon 2 count once, though it has two payment rows;
        // the NFC-e cables count, the cancelled coupon does not.
        "1 CABO USB TIPO C 3 R$ 90,00",
        "2 CAPA SILICONE 1 R$ 35,00",
        "3 CARREGADOR 20W 2 R$ 120,00",
        "4 PELICULA VIDRO 2 R$ 40,00",
        "Emitido: 21/12/2026 As: 18:30:00",
    })) << pages[0].toStdString();

    // Needs the pdfinfo tool on the machine that runs the tests. It pads its labels with spaces,
    // hence the \s+ in the patterns; 595.276 x 841.89 points is A4 upright.
    const QString info = Output("pdfinfo", {pdf});
    EXPECT_TRUE(info.contains(QRegularExpression("Author:\\s+FastReport\n"))) << info.toStdString();
    EXPECT_TRUE(info.contains(QRegularExpression("Subject:\\s+FastReport PDF export\n"))) << info.toStdString();
    EXPECT_TRUE(info.contains(QRegularExpression("Page size:\\s+595.276 x 841.89 pts"))) << info.toStdString();
}

TEST(Modelo5, ADayWithoutReceiptsOrInvoicesKeepsTheTotalsLinesButNotTheEmptyLists)
{
    ModelFixture program;
    // The order has no client, payment method or items. It feeds the closed orders line and the
    // totals, but gives the payment and product lists no row, and a list without rows drops its
    // heading too.
    program.erp.Exec("INSERT INTO pedidovenda (datapedido, status, tipo, valortotalpedido)"
                     " VALUES ('2026-12-21', 'F', 'P', 1234.5)");

    FModelo5->MontandoRelatorioModelo5();
    const QStringList pages = PdfPages(Export(program, "vazio.pdf"));
    ASSERT_EQ(pages.size(), 1);
    const QString& page = pages[0];
    // No issuer row: the labels print with empty values.
    EXPECT_TRUE(page.contains("Emitente:\nCNPJ/CPF: Inscrição Estadual:\n")) << page.toStdString();
    EXPECT_TRUE(page.contains("TOTAL PEDIDOS FECHADOS.................: + R$ 1.234,50"));
    EXPECT_FALSE(page.contains("Forma Pagamento"));
    EXPECT_TRUE(page.contains("TOTAL GERAL BRUTO ENTRADAS.........: R$ 1.234,50\n"
                              "TOTAL GERAL BRUTO SAIDAS................: R$ 0,00\n"
                              "TOTAL GERAL LIQUIDO............................: R$ 1.234,50\n"))
        << page.toStdString();
    EXPECT_FALSE(page.contains("PRODUTOS MOVIMENTADOS"));
    EXPECT_TRUE(page.endsWith("Emitido: 21/12/2026 As: 18:30:00"));
}

// The products get codes 101 to 220 with names running down from ACESSORIO 199 to ACESSORIO 080,
// so sorting by code or by insertion would turn the list around. The numbers are padded to three
// digits, which makes text order and number order the same.
TEST(Modelo5, ALongProductListRunsOverSeveralPagesInDescriptionOrder)
{
    ModelFixture program;
    program.erp.Exec(ShopDay);
    // 120 more products on one invoice, inserted in reverse description order.
    program.erp.Exec("INSERT INTO produto (codproduto, descricao)"
                     " SELECT 100 + i, 'ACESSORIO ' || lpad((200 - i)::text, 3, '0') FROM generate_series(1, 120) i;\n"
                     "INSERT INTO produtovenda (codvenda, codproduto, quantidade, valorunitario, descontosped, acrescimosped)"
                     " SELECT 1, 100 + i, 1, 1.5, 0, 0 FROM generate_series(1, 120) i");

    FModelo5->MontandoRelatorioModelo5();
    const QStringList pages = PdfPages(Export(program, "longo.pdf"));
    // Only a break onto a second page matters; the exact page count depends on the layout.
    ASSERT_GE(pages.size(), 2);

    const QString all = pages.join('\n');
    // The title and the column heading print once, at the start of the list, and are not repeated
    // on the pages that follow.
    EXPECT_EQ(all.count("PRODUTOS MOVIMENTADOS"), 1);
    EXPECT_EQ(all.count("Código Descrição QTD. Total R$ Total"), 1);
    // Matches one product line: code, description, quantity and total. MultilineOption lets ^ and
    // $ match at each line; without it they would match only at the ends of the whole text. The
    // description may contain spaces, since the quantity is the last word before R$.
    const QRegularExpression row("^(\\d+) (.+) (\\S+) R\\$ (\\S+)$", QRegularExpression::MultilineOption);
    QStringList descriptions;
    for (auto it = row.globalMatch(all); it.hasNext();) {
        const QRegularExpressionMatch match = it.next();
        // Leaves out the four products of ShopDay, whose codes are 1 to 4.
        if (match.captured(1).toInt() >= 100)
            descriptions << match.captured(2);
    }
    // Guards first() and last() below, which need a list that is not empty, and shows that no row
    // was lost at a page break.
    ASSERT_EQ(descriptions.size(), 120);
    EXPECT_EQ(descriptions.first(), "ACESSORIO 080");
    EXPECT_EQ(descriptions.last(), "ACESSORIO 199");
    EXPECT_TRUE(std::is_sorted(descriptions.begin(), descriptions.end()));
    for (const QString& page : pages)
        EXPECT_TRUE(page.endsWith("Emitido: 21/12/2026 As: 18:30:00")) << page.toStdString();
    // CABO sorts after every ACESSORIO, so the cables end up on the last page, their quantity and
    // total unchanged by the added rows.
    EXPECT_TRUE(pages.last().contains("1 CABO USB TIPO C 3 R$ 90,00"));
}

TEST(Modelo5, ValueCallbackAnswersTheCommonNamesInTheirExactCase)
{
    ModelFixture program;
    // Three different values, so an answer taken from the wrong field shows up. They are set by
    // hand because the callback returns the fields as they stand.
    FModelo5->TOTALGERAL = 1.5;
    FModelo5->TOTALBRUTO = 2.5;
    FModelo5->TOTALBRUTOSAIDA = 1;
    ExpectValues([](const QString& name, QVariant& value) { FModelo5->frxReportModelo5GetValue(name, value); },
                 {
                     {"datainicial", QString("21/12/2026")}, {"datafinal", QString("21/12/2026")},
                     {"TOTALGERAL", 1.5}, {"TOTALBRUTO", 2.5}, {"TOTALBRUTOSAIDA", 1.0},
                     {"DataInicial", QVariant()}, {"totalgeral", QVariant()}, {"VALORCAIXA", QVariant()},
                 });
    // The date is taken when asked.
    Clock::SetNow(QDateTime(QDate(2026, 12, 22), QTime(0, 0, 1)));
    // A fresh, empty value, so the date can only come from this call. One second past midnight is
    // enough to change the answer, with no new build in between.
    QVariant value;
    FModelo5->frxReportModelo5GetValue("datafinal", value);
    EXPECT_EQ(value, QString("22/12/2026"));
}

TEST(Modelo5, AFailingQueryEndsTheBuildAndKeepsThePreviousTotals)
{
    ModelFixture program;
    program.erp.Exec(ShopDay);
    FModelo5->MontandoRelatorioModelo5();

    // The issuer query does not need this table and succeeds; the summary query does, and is left
    // closed by its failure. The exception leaves the build before the totals are set, so they
    // still hold the figures of the first build.
    program.erp.Exec("DROP TABLE produtovenda");
    EXPECT_THROW(FModelo5->MontandoRelatorioModelo5(), Error);
    EXPECT_TRUE(FModelo5->QEmitente.Active());
    EXPECT_FALSE(FModelo5->QMovimentacaoGeral.Active());
    EXPECT_DOUBLE_EQ(FModelo5->TOTALGERAL, 599.50);
    EXPECT_DOUBLE_EQ(FModelo5->TOTALBRUTO, 665.00);
}
