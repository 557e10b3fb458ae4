/*
 * Checks the closing report of FModelo4 against one made-up shop day kept as SQL rows. Apart from
 * the dispatch test at the end, a test loads the rows through program.erp, calls
 * MontandoRelatorioModelo4 to run the queries and set the three totals, and then reads those
 * totals or the text of an exported PDF. FModelo4 outlives a single build, which lets the tests
 * rebuild on changed rows and see what a failed build leaves behind. The report covers 21/12/2026
 * only, so a row added to ShopDay under that date can shift several expected figures at once.
 */
#include "data/UDMGeral.h"
#include "dispatch/UPrincipal.h"
#include "models/UDMModelo4.h"
#include "platform/Clock.h"
#include "platform/Error.h"
#include "tests/models/ModelFixture.h"
#include "tests/models/ModelTesting.h"
#include "tests/models/ShopRows.h"
#include "tests/support/PdfText.h"

#include <QRegularExpression>

#include <gtest/gtest.h>

namespace {

// A day of a phone shop that sells through orders, 21/12/2026. Sectors: 1 ACESSÓRIOS (group 1),
// 2 APARELHOS (group 2); group 3 has no sector.
// - closed orders: 101 (120,00 cash) 2 cases at 30,00 and 1 chip at 60,00; 102 (900,00 card)
//   1 phone; 103 (80,00 cash) 1 case at 30,00 and 1 case at 50,00;
// - an open order (50,00), a closed quote (70,00), an open quote (40,00), a closed order of the
//   day before;
// - an invoice (30,00) and a fiscal-printer coupon (45,00): listed, not summed;
// - a receivable (80,00), a bill (45,50), the till (100,00 in, 20,00 out), the manual cash book
//   (60,00 in, 15,00 out) and a cleared cheque (200,00).
const QString ShopDay = QString(ShopIssuer) + ShopPaymentForms + R"(
INSERT INTO cfop (codcfop, codigo) VALUES (1, '5102');
INSERT INTO modeloserie (codmodeloserie, modelo) VALUES (1, '55'), (3, '2D');
INSERT INTO setor (codsetor, setor) VALUES (1, 'ACESSÓRIOS'), (2, 'APARELHOS');
INSERT INTO grupo (codgrupo, nomegrupo, codsetor) VALUES (1, 'CAPAS', 1), (2, 'CELULARES', 2), (3, 'CHIPS', NULL);
INSERT INTO produto (codproduto, codgrupo, descricao, custoreal) VALUES
 (1, 1, 'CAPA SILICONE', 10), (2, 2, 'CELULAR MOTO G', 700), (3, 3, 'CHIP 5G', 2);
INSERT INTO pedidovenda (codpedidovenda, datapedido, status, tipo, codformapagamento, valortotalpedido) VALUES
 (101, '2026-12-21', 'F', 'P', 1, 120), (102, '2026-12-21', 'F', 'P', 2, 900), (103, '2026-12-21', 'F', 'P', 1, 80),
 (104, '2026-12-21', 'A', 'P', 3, 50), (105, '2026-12-21', 'F', 'O', 3, 70), (106, '2026-12-21', 'A', 'O', 3, 40),
 (107, '2026-12-20', 'F', 'P', 3, 999);
INSERT INTO produtopedidovenda (codpedidovenda, codproduto, quantidade, valorunitario, valortotal) VALUES
 (101, 1, 2, 30, 60), (101, 3, 1, 60, 60), (102, 2, 1, 900, 900), (103, 1, 1, 30, 30), (103, 1, 1, 50, 50),
 (104, 1, 1, 50, 50), (105, 2, 1, 70, 70), (107, 2, 1, 999, 999);
INSERT INTO venda (codvenda, dataemisao, ecf, codcfop, codformapagamento, codmodeloserie, valortotalnf) VALUES
 (1, '2026-12-21', NULL, 1, 3, 1, 30), (2, '2026-12-21', 'ECF-01', 1, 1, 3, 45);
INSERT INTO nfe (codvenda, status) VALUES (1, 'Transmitida');
INSERT INTO produtovenda (codvenda, codproduto, quantidade, valorunitario, descontosped, acrescimosped) VALUES
 (1, 1, 1, 30, 0, 0), (2, 1, 1, 45, 0, 0);
INSERT INTO pgtomovimentoecf (codvenda, codformapagamento, valorpago, troco, estorno, cancelado) VALUES
 (2, 1, 50, 5, 'N', false);
INSERT INTO livrocaixa (datalancamento, tipo, valor, lancadomanual) VALUES
 ('2026-12-21', 'E', 60, true), ('2026-12-21', 'S', 15, true);
INSERT INTO cheque (datacompensado, tipocheque, status, valor) VALUES ('2026-12-21', 'Recebido', 'Compensado', 200);
)" + ShopReceivableAndBill + ShopTill;

// Prepares and exports the report as the dispatcher does, into the test folder.
QStringList ExportedPages(const ModelFixture& program, const QString& name)
{
    // Prints what the last build left in FModelo4, so the tests call MontandoRelatorioModelo4
    // first; after a change to the rows they build again before exporting.
    return ExportPdfPages(FModelo4->frxReportModelo4, FModelo4->frxPDFExport4, program.folder.Path(), name);
}

}  // namespace

TEST(Modelo4, WritesTheDaysClosingWithTheOrdersSummedAndTheFiscalDocumentsListed)
{
    // FModelo4 can be used as soon as the fixture stands; no create step is needed here.
    ModelFixture program;
    program.erp.Exec(ShopDay);

    FModelo4->MontandoRelatorioModelo4();
    // In: closed orders 1.100,00 (120 + 900 + 80), receivable 80,00, till 100,00, cash book 60,00
    // and cheque 200,00 make 1.540,00. Out: bill 45,50, withdrawal 20,00 and cash book 15,00 make
    // 80,50. The difference is the net total.
    EXPECT_DOUBLE_EQ(FModelo4->TOTALBRUTO, 1540.00);
    EXPECT_DOUBLE_EQ(FModelo4->TOTALBRUTOSAIDA, 80.50);
    EXPECT_DOUBLE_EQ(FModelo4->TOTALGERAL, 1459.50);

    const QStringList pages = ExportedPages(program, "RelFechamento-21_12_2026-18-30-00.pdf");
    // Stops the test here on a wrong page count, because pages[0] below needs a page to exist.
    ASSERT_EQ(pages.size(), 1);
    // Compares the whole page, so a moved, added or missing line fails too. Payment shares are
    // parts of the closed orders: 900 / 1.100 = 81,82. Sector profit is value less cost: four
    // cases give 140 - 40 = 100 and the phone 900 - 700 = 200. The chip's 60 - 2 = 58 has no
    // sector line but stays in the base of 358, hence 200 / 358 = 55,8659. Products are split by
    // unit price: the cases at 30,00 from orders 101 and 103 share one line, the one at 50,00 gets
    // its own.
    EXPECT_EQ(pages[0].split('\n'), QStringList({
        "Relatório de Fechamento",
        "Emitente: CELULAR & CIA COMERCIO LTDA",
        "CNPJ/CPF: 12.345.678/0001-90 Inscrição Estadual: 123.456.789.110",
        "Data Inicial: 21/12/2026 Data Final: 21/12/2026",
        "Movimentação do Dia Valor",
        "TOTAL ORÇAMENTOS EM ABERTO.......: * R$ 40,00",
        "TOTAL ORÇAMENTOS FECHADOS........: * R$ 70,00",
        "TOTAL PEDIDOS EM ABERTO................: * R$ 50,00",
        "TOTAL PEDIDOS FECHADOS.................: + R$ 1.100,00",
        "TOTAL VENDIDO NF-E ...........................: * R$ 30,00",
        "TOTAL VENDIDO ECF.............................: * R$ 45,00",
        "TOTAL RECEBIMENTO DIA.....................: + R$ 80,00",
        "TOTAL PAGAMENTO DIA........................: - R$ 45,50",
        "TOTAL ENTRADA CAIXA.........................: + R$ 100,00",
        "TOTAL SAIDA CAIXA...............................: - R$ 20,00",
        "TOTAL ENTRADA GERENCIAL................: + R$ 60,00",
        "TOTAL SAIDA GERENCIAL......................: - R$ 15,00",
        "TOTAL CHEQUE COMPENSADO.............: + R$ 200,00",
        "Forma Pagamento Pedido Valor Percentual",
        "CARTÃO R$ 900,00 81,82",
        "DINHEIRO R$ 200,00 18,18",
        "TOTAL GERAL BRUTO ENTRADAS.........: R$ 1.540,00",
        "TOTAL GERAL BRUTO SAIDAS................: R$ 80,50",
        "TOTAL GERAL LIQUIDO............................: R$ 1.459,50",
        "Setor Custo Real Valor Total Lucro % Setor x VENDA % Setor x LUCRO",
        // Each order's value is shared among its items; the chip has no sector, so the
        // shares add up to less than 100 (sales 1.100,00, profit 358,00).
        "APARELHOS R$ 700,00 R$ 900,00 R$ 200,00 81,8182 55,8659",
        "ACESSÓRIOS R$ 40,00 R$ 140,00 R$ 100,00 12,7273 27,9330",
        "TOTAIS GERAIS...: R$ 740,00 R$ 1.040,00 R$ 300,00",
        "* Valores que não influenciam | + Valores que influenciam positivamente | - Valores que influenciam negativamente",
        "PRODUTOS MOVIMENTADOS",
        "Código Descrição QTD. Total R$ Total",
        "1 CAPA SILICONE 3 R$ 90,00",
        "1 CAPA SILICONE 1 R$ 50,00",
        "2 CELULAR MOTO G 1 R$ 900,00",
        "3 CHIP 5G 1 R$ 60,00",
        "Emitido: 21/12/2026 As: 18:30:00",
    })) << pages[0].toStdString();

    // A second build over the same day gives the same totals.
    FModelo4->MontandoRelatorioModelo4();
    // The totals are set anew by each build; adding to the earlier ones would give 2.919,00 here.
    EXPECT_DOUBLE_EQ(FModelo4->TOTALGERAL, 1459.50);
}

TEST(Modelo4, ADayWithoutClosedOrdersKeepsTheTotalsLinesButNotTheEmptyLists)
{
    ModelFixture program;
    program.erp.Exec(ShopDay);
    // Both conditions matter: open order 104 and closed quote 105 stay, so their lines still have
    // amounts while the closed orders drop to 0,00.
    program.erp.Exec("DELETE FROM pedidovenda WHERE status = 'F' AND tipo = 'P'");

    FModelo4->MontandoRelatorioModelo4();
    const QStringList pages = ExportedPages(program, "sem-pedidos.pdf");
    ASSERT_EQ(pages.size(), 1);
    const QString& page = pages[0];
    EXPECT_TRUE(page.contains("TOTAL PEDIDOS FECHADOS.................: + R$ 0,00\n"
                              "TOTAL VENDIDO NF-E ...........................: * R$ 30,00\n"
                              "TOTAL VENDIDO ECF.............................: * R$ 45,00\n"))
        << page.toStdString();
    EXPECT_FALSE(page.contains("Forma Pagamento Pedido"));
    // What remains is 80 + 100 + 60 + 200 = 440,00. The invoice and the coupon are still listed
    // above with 30,00 and 45,00 but do not enter it.
    EXPECT_TRUE(page.contains("TOTAL GERAL BRUTO ENTRADAS.........: R$ 440,00\n"
                              "TOTAL GERAL BRUTO SAIDAS................: R$ 80,50\n"
                              "TOTAL GERAL LIQUIDO............................: R$ 359,50\n"))
        << page.toStdString();
    // The legend for the signs belongs to the sector block and goes with it, although the lines
    // marked * are still on the page.
    for (const char* missing : {"Setor", "TOTAIS GERAIS", "Valores que não influenciam", "PRODUTOS MOVIMENTADOS"})
        EXPECT_FALSE(page.contains(missing)) << missing;
    EXPECT_TRUE(page.endsWith("Emitido: 21/12/2026 As: 18:30:00"));
}

TEST(Modelo4, ALossOrOrdersWorthNothingGiveSharesWithoutAnError)
{
    ModelFixture program;
    program.erp.Exec(ShopDay);

    // Sold below cost: the profit shares divide by 1 and show each sector's profit times 100.
    program.erp.Exec("UPDATE produto SET custoreal = custoreal * 10");
    FModelo4->MontandoRelatorioModelo4();
    QString page = ExportedPages(program, "prejuizo.pdf").join('\n');
    // The phone gives 900 - 7.000 = -6.100 and the cases 140 - 400 = -260; with the chip's 60 - 20
    // = 40 the profit base would be -6.320. As that is not positive, the divisor is 1, so -6.100
    // prints as -610000,0000. The sales shares do not depend on cost and stay as they were.
    EXPECT_TRUE(page.contains("APARELHOS R$ 7.000,00 R$ 900,00 -R$ 6.100,00 81,8182 -610000,0000\n"
                              "ACESSÓRIOS R$ 400,00 R$ 140,00 -R$ 260,00 12,7273 -26000,0000\n"))
        << page.toStdString();

    // Orders that add up to 0: every share is empty and prints as 0.
    program.erp.Exec("UPDATE pedidovenda SET valortotalpedido = 0");
    // The raised costs are still in place and the item rows keep their amounts. Only the order
    // totals are 0, which shows that a sector's value comes from the order total and not from its
    // items.
    FModelo4->MontandoRelatorioModelo4();
    page = ExportedPages(program, "zero.pdf").join('\n');
    EXPECT_TRUE(page.contains("CARTÃO R$ 0,00 0,00\nDINHEIRO R$ 0,00 0,00\n")) << page.toStdString();
    // Only the sales share is fixed at 0,0000; the last column may hold any text without spaces.
    EXPECT_TRUE(page.contains(QRegularExpression("APARELHOS R\\$ 7.000,00 R\\$ 0,00 -R\\$ 7.000,00 0,0000 \\S+\n")))
        << page.toStdString();
}

TEST(Modelo4, AFailingQueryEndsTheBuildAndKeepsThePreviousTotals)
{
    ModelFixture program;
    program.erp.Exec(ShopDay);
    FModelo4->MontandoRelatorioModelo4();

    // The build runs its queries in a fixed order, and the sector query is the first to need this
    // table. The product list before it is therefore already open again, while the failing query
    // ends up closed.
    program.erp.Exec("DROP TABLE setor");
    EXPECT_THROW(FModelo4->MontandoRelatorioModelo4(), Error);
    EXPECT_TRUE(FModelo4->QListaProdutosVendidos.Active());
    EXPECT_FALSE(FModelo4->QTotalSetor.Active());
    // The query after the failing one keeps the rows of the previous build.
    EXPECT_EQ(FModelo4->QFormaPagamentoPedido.RecordCount(), 2);
    // The totals are set after the queries, so an exception on the way leaves the earlier figures
    // standing.
    EXPECT_DOUBLE_EQ(FModelo4->TOTALGERAL, 1459.50);
    EXPECT_DOUBLE_EQ(FModelo4->TOTALBRUTO, 1540.00);
}

TEST(Modelo4, TheDispatchExportsTheClosingAndTheCallbackKnowsTheCommonNamesOnly)
{
    ProgramFixture program;
    program.erp.Exec(ShopDay);
    ASSERT_NO_FATAL_FAILURE(StartDispatching(program, "Modelo 04"));

    // Single-digit hour, minute and second show that the file name pads each part to two digits.
    Clock::SetNow(QDateTime(QDate(2026, 12, 21), QTime(7, 5, 9)));
    FPrincipal->VerificaModelo();
    EXPECT_EQ(FPrincipal->NomeArquivo, "RelFechamento-21_12_2026-07-05-09.pdf");
    EXPECT_EQ(FPrincipal->Anexo, program.folder.Path() + "RELATORIO/" + FPrincipal->NomeArquivo);
    EXPECT_TRUE(PdfText(FPrincipal->Anexo).contains(QRegularExpression("TOTAL GERAL LIQUIDO\\.+: +R\\$ 1.459,50")));

    // The first list holds the names asked, the second those that get an answer. The match is
    // case-sensitive: DataInicial and totalgeral stay unanswered next to datainicial and
    // TOTALGERAL.
    ExpectAnswersOnly([](const QString& name, QVariant& value) { FModelo4->frxReportModelo4GetValue(name, value); },
                      {"datainicial", "DataInicial", "TOTALGERAL", "totalgeral", "VALORCAIXA"}, {"datainicial", "TOTALGERAL"});
}
