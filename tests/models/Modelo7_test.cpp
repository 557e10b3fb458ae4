/*
 * Checks a shop's daily closing report, from one day of orders, sales documents, payments and cash
 * movements to the totals and the printed page. Tests load ShopDay, or part of it, and call
 * MontandoRelatorioModelo7, which fills the queries and the three public totals; the export then
 * prints both, so it has to follow the build. Further tests call the value callback directly, make
 * a query fail after a good build, and run the model through the dispatcher. The amounts are
 * chosen so that a movement counted twice or left out changes a printed figure.
 */
#include "dispatch/UPrincipal.h"
#include "models/UDMModelo7.h"
#include "platform/Clock.h"
#include "platform/Error.h"
#include "tests/models/ModelFixture.h"
#include "tests/models/ModelTesting.h"
#include "tests/models/ShopRows.h"
#include "tests/support/PdfText.h"

#include <QRegularExpression>

#include <gtest/gtest.h>

namespace {

// A day of a phone shop, 21/12/2026:
// - closed order 1 (1.000,00): a phone at 900,00 and 2 cables at 50,00, paid 320,00 cash with
//   20,00 change and 700,00 by card; closed order 2 (60,00): 2 cases at 30,00, paid by PIX;
//   an open order (500,00), an open quote (100,00), a closed quote (80,00), and yesterday's
//   closed order (999,00);
// - invoice 1 (model 55, PIX, 150,00) with two item lines; coupon 2 (model 2D, cash, 75,00)
//   paid in two rows; coupon 3 (model 65, card, 60,00);
// - a receivable received (80,00), a bill paid (45,50), the till opened (100,00), a withdrawal
//   (20,00), manual cash-book entries of 30,00 in and 12,00 out, a cheque cleared (200,00).
const QString ShopDay = QString(ShopIssuer) + ShopPaymentForms + R"(
INSERT INTO cfop (codcfop, codigo) VALUES (1, '5102');
INSERT INTO modeloserie (codmodeloserie, modelo) VALUES (1, '55'), (2, '65'), (3, '2D');
INSERT INTO setor (codsetor, setor) VALUES (1, 'ACESSÓRIOS'), (2, 'APARELHOS');
INSERT INTO grupo (codgrupo, nomegrupo, codsetor) VALUES (1, 'CABOS E CAPAS', 1), (2, 'CELULARES', 2);
INSERT INTO produto (codproduto, codgrupo, descricao, custoreal) VALUES
 (1, 1, 'CABO USB TIPO C', 10), (2, 1, 'CAPA SILICONE', 8), (3, 2, 'CELULAR X10', 700), (4, 1, 'PELICULA VIDRO', 2);
INSERT INTO pedidovenda (codpedidovenda, datapedido, status, tipo, valortotalpedido) VALUES
 (1, '2026-12-21', 'F', 'P', 1000), (2, '2026-12-21', 'F', 'P', 60), (3, '2026-12-21', 'A', 'P', 500),
 (4, '2026-12-21', 'A', 'O', 100), (5, '2026-12-21', 'F', 'O', 80), (6, '2026-12-20', 'F', 'P', 999);
INSERT INTO produtopedidovenda (codpedidovenda, codproduto, quantidade, valorunitario, valortotal) VALUES
 (1, 3, 1, 900, 900), (1, 1, 2, 50, 100), (2, 2, 2, 30, 60), (6, 3, 1, 999, 999);
INSERT INTO pgtopedidovenda (codpedidovenda, codformapagamento, valorpagamento, troco) VALUES
 (1, 1, 320, 20), (1, 2, 700, NULL), (2, 3, 60, 0), (6, 1, 999, 0);
INSERT INTO venda (codvenda, dataemisao, ecf, codcfop, codformapagamento, codmodeloserie, valortotalnf) VALUES
 (1, '2026-12-21', NULL, 1, 3, 1, 150), (2, '2026-12-21', 'ECF-01', 1, 1, 3, 75),
 (3, '2026-12-21', 'NFCE-01', 1, 2, 2, 60);
INSERT INTO nfe (codvenda, status) VALUES (1, 'Transmitida');
INSERT INTO produtovenda (codvenda, codproduto, quantidade, valorunitario, descontosped, acrescimosped) VALUES
 (1, 3, 1, 120, 0, 0), (1, 1, 1, 30, 0, 0), (2, 2, 1, 35, 0, 0), (2, 4, 2, 20, 0, 0), (3, 1, 2, 30, 0, 0);
INSERT INTO pgtomovimentoecf (codvenda, codformapagamento, valorpago, troco, estorno, cancelado) VALUES
 (2, 1, 40, 0, 'N', false), (2, 2, 35, 0, 'N', false), (3, 2, 60, 0, 'N', false);
INSERT INTO livrocaixa (datalancamento, tipo, valor, lancadomanual) VALUES
 ('2026-12-21', 'E', 30, true), ('2026-12-21', 'S', 12, true);
INSERT INTO cheque (tipocheque, status, datacompensado, valor) VALUES ('Recebido', 'Compensado', '2026-12-21', 200);
)" + ShopReceivableAndBill + ShopTill;

// Prepares and exports the report as the dispatcher does, into the test folder.
QString Export(const ModelFixture& program, const QString& name)
{
    // Ties the report to its own filter and puts the file in the fixture's folder. The returned
    // path is what the tests hand to PdfPages and pdfinfo.
    return ExportPdf(FModelo7->frxReportModelo7, FModelo7->frxPDFExport7, program.folder.Path(), name);
}

}  // namespace

// The signs on the page decide the totals. The lines marked + give 1.060 + 80 + 100 + 30 + 200 =
// 1.470,00, those marked - give 45,50 + 20 + 12 = 77,50, and the difference is 1.392,50. The lines
// marked * stay out, among them the documents' 150 + 75 + 60 = 285,00.
TEST(Modelo7, WritesTheDaysClosingWithTheSalesDocumentsListedButNotSummed)
{
    ModelFixture program;
    program.erp.Exec(ShopDay);

    FModelo7->MontandoRelatorioModelo7();
    EXPECT_DOUBLE_EQ(FModelo7->TOTALBRUTO, 1470.00);
    EXPECT_DOUBLE_EQ(FModelo7->TOTALBRUTOSAIDA, 77.50);
    EXPECT_DOUBLE_EQ(FModelo7->TOTALGERAL, 1392.50);

    // The name is given in full here and holds no clock reading of its own; the dispatcher's
    // naming is covered by the last test.
    const QString pdf = Export(program, "RelFechamento-21_12_2026-18-30-00.pdf");
    const QStringList pages = PdfPages(pdf);
    // Stops the test before pages[0] is read if the closing does not fit on exactly one page.
    ASSERT_EQ(pages.size(), 1);
    // Payment shares are taken of the closed orders: 700 / 1.060 = 66,04 %, with cash at 320 - 20
    // = 300,00. In the sector list the cost is quantity times custoreal, for the accessories 2 x
    // 10 + 2 x 8 = 36,00, so the profit is 160 - 36 = 124,00. The two percentages have different
    // bases: 160 / 1.060 = 15,0943 of the sales and 124 / 324 = 38,2716 of the profit. The coupon
    // products leave out the invoice's items: its cable at 30,00 is not in the 60,00.
    EXPECT_EQ(pages[0].split('\n'), QStringList({
        "Relatório de Fechamento",
        "Emitente: CELULAR & CIA COMERCIO LTDA",
        "CNPJ/CPF: 12.345.678/0001-90 Inscrição Estadual: 123.456.789.110",
        "Data Inicial: 21/12/2026 Data Final: 21/12/2026",
        "Movimentação do Dia Valor",
        "TOTAL ORÇAMENTOS EM ABERTO.......: * R$ 100,00",
        "TOTAL ORÇAMENTOS FECHADOS........: * R$ 80,00",
        "TOTAL PEDIDOS EM ABERTO................: * R$ 500,00",
        "TOTAL PEDIDOS FECHADOS.................: + R$ 1.060,00",
        "TOTAL VENDIDO NF-E ...........................: * R$ 150,00",
        "TOTAL VENDIDO ECF.............................: * R$ 75,00",
        "TOTAL VENDIDO NFCE............................: * R$ 60,00",
        "TOTAL RECEBIMENTO DIA.....................: + R$ 80,00",
        "TOTAL PAGAMENTO DIA........................: - R$ 45,50",
        "TOTAL ENTRADA CAIXA.........................: + R$ 100,00",
        "TOTAL SAIDA CAIXA...............................: - R$ 20,00",
        "TOTAL ENTRADA GERENCIAL................: + R$ 30,00",
        "TOTAL SAIDA GERENCIAL......................: - R$ 12,00",
        "TOTAL CHEQUE COMPENSADO.............: + R$ 200,00",
        // Order 1 counts in each of its two forms with what was paid in it, net of change,
        // so the shares add up to 100.
        "Forma Pagamento Pedido Valor Percentual",
        "CARTÃO R$ 700,00 66,04",
        "DINHEIRO R$ 300,00 28,30",
        "PIX R$ 60,00 5,66",
        // The invoice counts once, though it has two item lines; the coupon too, though it
        // has two payment rows, under its sale's own payment form.
        "Forma Pagamento NF-e Valor Percentual",
        "PIX R$ 150,00 100,00",
        "Forma Pagamento ECF Valor Percentual",
        "DINHEIRO R$ 75,00 100,00",
        "Forma Pagamento NFCE Valor Percentual",
        "CARTÃO R$ 60,00 100,00",
        "TOTAL GERAL BRUTO ENTRADAS.........: R$ 1.470,00",
        "TOTAL GERAL BRUTO SAIDAS................: R$ 77,50",
        "TOTAL GERAL LIQUIDO............................: R$ 1.392,50",
        // Order 1's value is shared between its phone and its cables.
        "Setor Custo Real Valor Total Lucro % Setor x VENDA % Setor x LUCRO",
        "APARELHOS R$ 700,00 R$ 900,00 R$ 200,00 84,9057 61,7284",
        "ACESSÓRIOS R$ 36,00 R$ 160,00 R$ 124,00 15,0943 38,2716",
        "TOTAIS GERAIS...: R$ 736,00 R$ 1.060,00 R$ 324,00",
        "* Valores que não influenciam | + Valores que influenciam positivamente | - Valores que influenciam"
        " negativamente",
        "PRODUTOS MOVIMENTADOS PEDIDO",
        "Código Descrição QTD. Total R$ Total",
        "1 CABO USB TIPO C 2 R$ 100,00",
        "2 CAPA SILICONE 2 R$ 60,00",
        "3 CELULAR X10 1 R$ 900,00",
        "PRODUTOS MOVIMENTADOS CUPOM",
        "Código Descrição QTD. Total R$ Total",
        "1 CABO USB TIPO C 2 R$ 60,00",
        "2 CAPA SILICONE 1 R$ 35,00",
        "4 PELICULA VIDRO 2 R$ 40,00",
        "Emitido: 21/12/2026 As: 18:30:00",
    })) << pages[0].toStdString();

    // 595.276 x 1133.86 points are 210 x 400 mm: the width of A4 on a longer sheet, which is how
    // the whole closing stays on one page.
    const QString info = Output("pdfinfo", {pdf});
    EXPECT_TRUE(info.contains(QRegularExpression("Author:\\s+FastReport\n"))) << info.toStdString();
    EXPECT_TRUE(info.contains(QRegularExpression("Page size:\\s+595.276 x 1133.86 pts"))) << info.toStdString();

    // A second build over the same day gives the same totals, not twice them.
    FModelo7->MontandoRelatorioModelo7();
    EXPECT_DOUBLE_EQ(FModelo7->TOTALGERAL, 1392.50);
}

// Leaves just the invoice and the two coupons in the day. Their 285,00 are still printed line by
// line, but with no order, till or cash-book movement the three totals come to zero.
TEST(Modelo7, ADayOfSalesDocumentsOnlyHasNoTotalsAndNoOrderLists)
{
    ModelFixture program;
    program.erp.Exec(ShopDay);
    // The orders go, while their item and payment rows are not named here. The lists of orders
    // have to depend on the order itself, or those rows would bring them back.
    program.erp.Exec("DELETE FROM pedidovenda; DELETE FROM contasareceber; DELETE FROM contasapagar;"
                     "DELETE FROM aberturacaixa; DELETE FROM retiradacaixa; DELETE FROM livrocaixa; DELETE FROM cheque");

    FModelo7->MontandoRelatorioModelo7();
    EXPECT_DOUBLE_EQ(FModelo7->TOTALBRUTO, 0);
    EXPECT_DOUBLE_EQ(FModelo7->TOTALBRUTOSAIDA, 0);
    EXPECT_DOUBLE_EQ(FModelo7->TOTALGERAL, 0);

    const QStringList pages = PdfPages(Export(program, "documentos.pdf"));
    ASSERT_EQ(pages.size(), 1);
    const QString& page = pages[0];
    // A movement without rows still prints its line with zero, so the count stays at 14. The
    // pattern asks for a sign before the amount, which keeps the three general totals out of the
    // count.
    EXPECT_EQ(page.count(QRegularExpression("^TOTAL .*: [-+*] R\\$ ", QRegularExpression::MultilineOption)), 14)
        << page.toStdString();
    EXPECT_TRUE(page.contains("TOTAL VENDIDO NF-E ...........................: * R$ 150,00\n"));
    EXPECT_TRUE(page.contains("Forma Pagamento NF-e Valor Percentual\nPIX R$ 150,00 100,00\n"));
    EXPECT_TRUE(page.contains("TOTAL GERAL BRUTO ENTRADAS.........: R$ 0,00\n"
                              "TOTAL GERAL BRUTO SAIDAS................: R$ 0,00\n"
                              "TOTAL GERAL LIQUIDO............................: R$ 0,00\n"))
        << page.toStdString();
    // Without closed orders the order lists vanish with their headings, and the sector
    // list's footer with the legend goes with them.
    for (const char* absent : {"Forma Pagamento Pedido", "Setor", "TOTAIS GERAIS", "Valores que",
                               "PRODUTOS MOVIMENTADOS PEDIDO"})
        EXPECT_FALSE(page.contains(absent)) << absent;
    // The coupon products come from the sales documents, so they do not vanish with the orders.
    EXPECT_TRUE(page.contains("PRODUTOS MOVIMENTADOS CUPOM"));
    EXPECT_TRUE(page.endsWith("Emitido: 21/12/2026 As: 18:30:00"));
}

// Needs no rows and no build: the totals are plain fields, set here to three different numbers so
// that an answer taken from the wrong field would show. The dates are asked for in lower case and
// the totals in capitals; another spelling gets no answer, and so does INICIAL, which is just a
// part of a known name.
TEST(Modelo7, ValueCallbackAnswersTheCommonNamesInTheirExactCase)
{
    ModelFixture program;
    FModelo7->TOTALGERAL = 1.5;
    FModelo7->TOTALBRUTO = 2.5;
    FModelo7->TOTALBRUTOSAIDA = 1;
    // The lambda turns the member function into the plain callable that ExpectValues takes.
    ExpectValues([](const QString& name, QVariant& value) { FModelo7->frxReportModelo7GetValue(name, value); },
                 {
                     {"datainicial", QString("21/12/2026")}, {"datafinal", QString("21/12/2026")},
                     {"TOTALGERAL", 1.5}, {"TOTALBRUTO", 2.5}, {"TOTALBRUTOSAIDA", 1.0},
                     {"DataInicial", QVariant()}, {"totalgeral", QVariant()}, {"INICIAL", QVariant()},
                 });
}

// A first build gives known totals, then a table is dropped so that the second build throws at the
// payment forms of the orders. That query is left closed while the sector query is open, so the
// queries must not be read as one complete result after a failure.
TEST(Modelo7, AFailingQueryEndsTheBuildAndKeepsThePreviousTotals)
{
    ModelFixture program;
    program.erp.Exec(ShopDay);
    FModelo7->MontandoRelatorioModelo7();

    program.erp.Exec("DROP TABLE pgtopedidovenda");
    EXPECT_THROW(FModelo7->MontandoRelatorioModelo7(), Error);
    EXPECT_TRUE(FModelo7->QTotalSetor.Active());
    EXPECT_FALSE(FModelo7->QFormaPagamentoPedido.Active());
    // A failed build must neither clear the totals nor leave a partial sum in them: 1.470,00 and
    // 1.392,50 are still the figures of the good build.
    EXPECT_DOUBLE_EQ(FModelo7->TOTALGERAL, 1392.50);
    EXPECT_DOUBLE_EQ(FModelo7->TOTALBRUTO, 1470.00);
}

// Runs the whole way through the dispatcher, with the clock set to 19:05:30 from the start. The
// rows are loaded before the model is started, so they are there when VerificaModelo builds the
// report.
TEST(Modelo7, TheDispatchExportsTheClosing)
{
    ProgramFixture program(QDateTime(QDate(2026, 12, 21), QTime(19, 5, 30)));
    program.erp.Exec(ShopDay);
    // A fatal failure inside a helper ends just the helper; the macro makes it end this test as
    // well.
    ASSERT_NO_FATAL_FAILURE(StartDispatching(program, "Modelo 07"));

    FPrincipal->VerificaModelo();
    // The dispatcher is expected to stay silent; if it does not, the messages it showed are
    // printed with the failure.
    EXPECT_TRUE(program.watcher.messages.isEmpty()) << program.watcher.messages.join('\n').toStdString();
    // The name is compared up to the date, so the time of day that follows may vary.
    EXPECT_TRUE(FPrincipal->Anexo.startsWith(program.folder.Path() + "RELATORIO/RelFechamento-21_12_2026-"))
        << FPrincipal->Anexo.toStdString();
    // The model has a single report, so the second attachment stays empty.
    EXPECT_EQ(FPrincipal->Anexo2, "");
    EXPECT_TRUE(PdfText(FPrincipal->Anexo).contains("TOTAL GERAL LIQUIDO")) << PdfText(FPrincipal->Anexo).toStdString();

    ExpectPreviews("Modelo 07", {&FModelo7->frxReportModelo7});
}
