/*
 * Checks the daily closing model on one shop day whose totals can be worked out by hand. Each test
 * gets its own database, filled in SetUp before the settings dataset is opened. The build,
 * MontandoRelatorioModelo10, reads the day into the model's queries and total; the reports are
 * then exported and their text compared line by line. Other tests question the value callbacks,
 * break a query between two builds, and run the whole dispatch, which does the build itself.
 */
#include "data/UDMGeral.h"
#include "dispatch/UPrincipal.h"
#include "models/UDMModelo10.h"
#include "platform/Clock.h"
#include "platform/Error.h"
#include "tests/models/ModelFixture.h"
#include "tests/models/ModelTesting.h"
#include "tests/support/PdfText.h"

#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

// A day of a shop, 21/12/2026. Orders: 201 (ANA, cash), 202 (CARLOS, no payment method of
// its own), 203 (ANA, card, no client), 204 open, 205 a service order, 206 of the day
// before, 207 (CARLOS, card) paid partly by the method 7. Cash book: "RECEITAS" +100,
// "DESPESAS" -30, "AJUSTES" of type "A" whose entry has the type "X", and an entry of
// the day before.
const char* const ShopDay = R"(
INSERT INTO emitente (razaosocial, cnpjcpf, inscricaoestadualrg)
 VALUES ('LOJA DEMONSTRAÇÃO LTDA', '12.345.678/0001-90', '123.456.789');
INSERT INTO planoconta (codplanoconta, descicao, tipo, influenciarelatoriocaixa, tipodinheiro) VALUES
 (1, 'RECEITAS', 'E', true, true), (2, 'DESPESAS', 'S', true, true), (3, 'AJUSTES', 'A', true, true);
INSERT INTO livrocaixa (codlivrocaixa, datalancamento, codplanoconta, tipo, tipoambos, descricao, valor) VALUES
 (1, '2026-12-21', 1, 'E', 'E', 'Venda balcão', 100), (2, '2026-12-21', 2, 'S', 'S', 'Conta de luz', 30),
 (3, '2026-12-21', 3, 'E', 'X', 'Sem tipo', 3), (4, '2026-12-20', 1, 'E', 'E', 'Ontem', 999);
INSERT INTO vendedor (codvendedor, nome) VALUES (1, 'ANA'), (2, 'CARLOS');
INSERT INTO formapagamento (codformapagamento, descricao) VALUES (1, 'DINHEIRO'), (2, 'CARTÃO'), (7, 'CREDIÁRIO');
INSERT INTO cliente (codcliente, razaosocialnome, telefone, celular) VALUES (1, 'MARIA SILVA', '(11) 3333-1111', NULL);
INSERT INTO produto (codproduto, descricao) VALUES (1, 'CAPA SILICONE'), (2, 'PELÍCULA');
INSERT INTO pedidovenda (codpedidovenda, datapedido, status, tipo, codcliente, codvendedor, codformapagamento,
                         valortotalpedido) VALUES
 (201, '2026-12-21', 'F', 'P', 1, 1, 1, 150), (202, '2026-12-21', 'F', 'P', 1, 2, NULL, 80),
 (203, '2026-12-21', 'F', 'P', NULL, 1, 2, 50), (204, '2026-12-21', 'A', 'P', 1, 1, 1, 500),
 (205, '2026-12-21', 'F', 'S', 1, 2, 1, 999), (206, '2026-12-20', 'F', 'P', 1, 2, 1, 888),
 (207, '2026-12-21', 'F', 'P', 1, 2, 2, 70);
INSERT INTO produtopedidovenda (codpedidovenda, codproduto, quantidade, valortotal) VALUES
 (201, 1, 2, 60), (201, 2, 3, 90), (202, 2, 1, 80), (203, 1, 1, 50), (207, 2, 1, 70);
INSERT INTO pgtopedidovenda (codpedidovenda, codformapagamento, valorpagamento) VALUES
 (201, 1, 100), (201, 2, 50), (203, 2, 50), (207, 1, 30), (207, 7, 40);
)";

// SetUp relies on `program` having opened the ERP connection in its constructor, so rows can be
// inserted at once. Both members are made anew for each test, so a dropped table or an edited
// settings row does not reach the next one.
class Modelo10 : public ::testing::Test {
protected:
    void SetUp() override
    {
        program.erp.Exec(ShopDay);
        // The model reports today whatever this flag says.
        program.InsertSettingsRow("relatoriodiaanterior = true");
        // Opened after the insert, so that the dataset holds the settings row. The dispatch test
        // edits that row through SetField and Post.
        DMGeral->QConfiguracaoRelatorio.Open();
    }

    // Exports `report` through the model's filter and reads its pages back.
    QStringList Export(report::Report& report, const QString& name)
    {
        return ExportPdfPages(report, FModelo10->frxPDFExport10, dir.path(), name);
    }

    ModelFixture program;
    QTemporaryDir dir;
};

}  // namespace

TEST_F(Modelo10, TheCashClosingPrintsItsThreeSections)
{
    // The build comes before the export because it reads the rows that the report prints. The
    // total is the entry of 100 less the exit of 30, so 70; counting the 3 of "AJUSTES" as an
    // entry would give 73.
    FModelo10->MontandoRelatorioModelo10();
    // "AJUSTES" of the type "X" counts in no total.
    EXPECT_DOUBLE_EQ(FModelo10->TOTALCAIXA, 70);
    const QStringList pages = Export(FModelo10->frxReportModelo10, "RelFechamentoVendas.pdf");
    // The pages are joined before the comparison, so the list below does not say where the page
    // breaks. ANA's 200 is 150 (order 201) plus 50 (203), CARLOS's 70 is order 207 alone, and both
    // make 270. An order's own total is the sum of its items: 205 has none and prints 0,00
    // although its row stores 999. The payment lines come from pgtopedidovenda, so 207 shows 30
    // plus 40 under methods other than the "CARTÃO" of its heading.
    ASSERT_EQ(pages.size(), 2);
    // Sellers: the orders' full totals of the day's closed orders with a payment method
    // (202 has none, 205 is a service order); every closed order is listed with its method.
    EXPECT_EQ(pages.join('\n').split('\n'), QStringList({
        "21/12/2026 18:30:00",
        "Relatório de Fechamento de Caixa",
        "Emitente: LOJA DEMONSTRAÇÃO LTDA",
        "CNPJ/CPF: 12.345.678/0001-90 Incrição Estadual: 123.456.789",
        "Filtro: De: 21/12/2026 Até: 21/12/2026",
        "SOMATÓRIO dos Lançamentos no Livro Caixa",
        "Plano de Conta Tipo R$ Valor Operação",
        "AJUSTES R$ 3,00",
        "DESPESAS Saída R$ 30,00 -",
        "RECEITAS Entrada R$ 100,00 +",
        "Total Entrada: R$ 100,00",
        "Total Saída: R$ 30,00",
        "R$ Saldo: R$ 70,00",
        "Total Caixa: R$ 70,00",
        "Valores Pedidos por Vendedor",
        "Vendedor Valor",
        "ANA R$ 200,00",
        "CARLOS R$ 70,00",
        "Total Vendas R$ 270,00",
        "Pedidos Por Cliente",
        "Cód. Pedido: 201 Cliente: MARIA SILVA Vendedor: ANA",
        "Tel.: (11) 3333-1111 Cel.: Forma Pagamento: DINHEIRO",
        "Produto Qtde Valor Total",
        "CAPA SILICONE 2,00 R$ 60,00",
        "PELÍCULA 3,00 R$ 90,00",
        "Forma Pagamento",
        "DINHEIRO R$ 100,00",
        "CARTÃO R$ 50,00",
        "Total Pedido: R$ 150,00",
        "Cód. Pedido: 202 Cliente: MARIA SILVA Vendedor: CARLOS",
        "Tel.: (11) 3333-1111 Cel.: Forma Pagamento:",
        "Produto Qtde Valor Total",
        "PELÍCULA 1,00 R$ 80,00",
        "Total Pedido: R$ 80,00",
        "Cód. Pedido: 203 Cliente: Vendedor: ANA",
        "Tel.: Cel.: Forma Pagamento: CARTÃO",
        "Produto Qtde Valor Total",
        "CAPA SILICONE 1,00 R$ 50,00",
        "Total Pedido: R$ 50,00",
        "Cód. Pedido: 205 Cliente: MARIA SILVA Vendedor: CARLOS",
        "Tel.: (11) 3333-1111 Cel.: Forma Pagamento: DINHEIRO",
        "Produto Qtde Valor Total",
        "Total Pedido: R$ 0,00",
        "Cód. Pedido: 207 Cliente: MARIA SILVA Vendedor: CARLOS",
        "Tel.: (11) 3333-1111 Cel.: Forma Pagamento: CARTÃO",
        "Produto Qtde Valor Total",
        "PELÍCULA 1,00 R$ 70,00",
        "Forma Pagamento",
        "DINHEIRO R$ 30,00",
        "CREDIÁRIO R$ 40,00",
        "Total Pedido: R$ 70,00",
    })) << pages.join("\n--\n").toStdString();
}

TEST_F(Modelo10, TheCashBookIsModel6sListingOfToday)
{
    FModelo10->MontandoRelatorioModelo10();
    const QStringList pages = Export(FModelo10->frxReport2Modelo10, "RelFechamento.pdf");
    ASSERT_EQ(pages.size(), 1);
    // The balance runs with the rows: 100, then 100 - 30 = 70, and still 70 after the entry of
    // type "X", which is listed but moves nothing. The type column shows tipoambos, since that row
    // has "E" in tipo and prints "X". The entry of 20/12 is left out; its 999 would change each
    // balance.
    EXPECT_EQ(pages[0].split('\n'), QStringList({
        "21/12/2026 18:30:00",
        "Relatório Livro Caixa",
        "Emitente: LOJA DEMONSTRAÇÃO LTDA",
        "CNPJ/CPF: 12.345.678/0001-90 Incrição Estadual: 123.456.789",
        "Filtro: De: 21/12/2026 Até: 21/12/2026",
        "Descrição Razão Social Plano de Contas Tipo Data Valor Saldo",
        "Venda balcão RECEITAS E 21/12/2026 R$ 100,00 R$ 100,00",
        "Conta de luz DESPESAS S 21/12/2026 R$ 30,00 R$ 70,00",
        "Sem tipo AJUSTES X 21/12/2026 R$ 3,00 R$ 70,00",
        "Saldo Filtrado : R$ 70,00",
        "1",
    })) << pages[0].toStdString();
}

TEST_F(Modelo10, ValueCallbacksAnswerTheirOwnNames)
{
    // No build is needed here: the total is set by hand and the dates follow the fixture's clock.
    FModelo10->TOTALCAIXA = 12.5;
    // Names are matched with their case. This report answers "datainicial" and leaves
    // "DataInicial" invalid; the cash book below does the reverse, and it does not know
    // VALORCAIXA.
    ExpectValues([](const QString& name, QVariant& value) { FModelo10->frxReportModelo10GetValue(name, value); },
                 {{"datainicial", QString("21/12/2026")}, {"datafinal", QString("21/12/2026")},
                  {"VALORCAIXA", 12.5}, {"DataInicial", QVariant()}});
    ExpectValues([](const QString& name, QVariant& value) { FModelo10->frxReport2Modelo10GetValue(name, value); },
                 {{"DataInicial", QString("21/12/2026")}, {"DataFinal", QString("21/12/2026")},
                  {"datafinal", QVariant()}, {"VALORCAIXA", QVariant()}});
}

TEST_F(Modelo10, AFailingQueryEndsTheBuildAndKeepsTheCashTotal)
{
    // A first full build sets the total to 70, so that the second one, which fails, has a value to
    // leave in place.
    FModelo10->MontandoRelatorioModelo10();
    program.erp.Exec("DROP TABLE pgtopedidovenda");
    EXPECT_THROW(FModelo10->MontandoRelatorioModelo10(), Error);
    // These two states fix the order of the build: the cash total's query is opened before the
    // payments query that meets the dropped table. Moving the payments first would change what a
    // failed build leaves open.
    EXPECT_TRUE(FModelo10->QValorDinheiroCaixa.Active());
    EXPECT_FALSE(FModelo10->QPgtoPedidoVendaResumido.Active());
    EXPECT_DOUBLE_EQ(FModelo10->TOTALCAIXA, 70);
}

TEST_F(Modelo10, TheDispatchExportsTheClosingFirstAndThePreviewShowsTheCashBookFirst)
{
    DMGeral->QConfiguracaoRelatorio.SetField("modelorelatorio", "Modelo 10");
    DMGeral->QConfiguracaoRelatorio.Post();
    // The dispatch writes below caminhoini, so it is pointed at the fixture's folder before
    // VerificaModelo runs. No test code calls the build here; the total of 70 shows that the
    // dispatch did.
    FPrincipal->caminhoini = program.folder.Path();
    FPrincipal->VerificaModelo();
    EXPECT_DOUBLE_EQ(FModelo10->TOTALCAIXA, 70);
    // The file names carry the previous day, as the flag says; the reports show today.
    const QString folder = program.folder.Path() + "RELATORIO/";
    // With relatoriodiaanterior set, the date in the name is 21/12 less one day, while the time
    // stays that of the clock, 18:30:00. The first slot holds the closing and the second the cash
    // book.
    EXPECT_EQ(FPrincipal->Anexo, folder + "RelFechamentoVendas-20_12_2026-18-30-00.pdf");
    EXPECT_EQ(FPrincipal->Anexo2, folder + "RelFechamento-20_12_2026-18-30-00.pdf");
    EXPECT_EQ(FPrincipal->Anexo3, "");
    EXPECT_TRUE(PdfText(FPrincipal->Anexo).contains("Relatório de Fechamento de Caixa"));
    const QString cashBook = PdfText(FPrincipal->Anexo2);
    // "Venda balcão" is an entry of 21/12, so finding it shows that the content is not shifted by
    // a day as the name is.
    EXPECT_TRUE(cashBook.contains("Relatório Livro Caixa"));
    EXPECT_TRUE(cashBook.contains("Venda balcão")) << cashBook.toStdString();

    // The row lists its previews in the opposite order to the attachments above, so the two orders
    // have to be maintained separately.
    ExpectPreviews("Modelo 10", {&FModelo10->frxReport2Modelo10, &FModelo10->frxReportModelo10});
}
