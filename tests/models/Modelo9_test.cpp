#include "data/UDMGeral.h"
#include "dispatch/UPrincipal.h"
#include "models/UDMModelo9.h"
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
// - closed order 201 (100,00): 2 cases at 30,00 and a screen protector at 40,00, paid 70,00
//   cash with 10,00 change, 25,00 by card (treatment CARTAO) and 15,00 by card (treatment
//   CREDITO, same description);
// - closed quote 202 (50,00): a charger, paid 30,00 by PIX without change recorded and 20,00 by
//   another PIX form of the same treatment;
// - open order 203 (70,00) and a closed order of the day before;
// - the cash book: the entry of order 201 for its client, a manual entry and a manual exit, an
//   entry of another type, entries of 0 and below, an entry of the day before;
// - a receivable (80,00), a bill (45,50), a cleared cheque (200,00); an invoice, a coupon and
//   the till, which this closing leaves out.
const QString ShopDay = QString(ShopIssuer) + R"(
INSERT INTO formapagamento (codformapagamento, descricao, tipotratamento) VALUES
 (1, 'DINHEIRO', 'DINHEIRO'), (2, 'CARTÃO', 'CARTAO'), (3, 'CARTÃO', 'CREDITO'), (4, 'PIX', 'PIX'), (5, 'PIX', 'PIX');
INSERT INTO cliente (codcliente, razaosocialnome) VALUES (1, 'MARIA DAS GRAÇAS SOUZA');
INSERT INTO produto (codproduto, descricao) VALUES (1, 'CAPA SILICONE'), (2, 'PELICULA VIDRO'), (3, 'CARREGADOR 20W');
INSERT INTO pedidovenda (codpedidovenda, datapedido, status, tipo, valortotalpedido) VALUES
 (201, '2026-12-21', 'F', 'P', 100), (202, '2026-12-21', 'F', 'O', 50), (203, '2026-12-21', 'A', 'P', 70),
 (204, '2026-12-20', 'F', 'P', 999);
INSERT INTO produtopedidovenda (codpedidovenda, codproduto, quantidade, valorunitario, valortotal) VALUES
 (201, 1, 2, 30, 60), (201, 2, 1, 40, 40), (202, 3, 1, 50, 50), (203, 1, 1, 70, 70), (204, 1, 1, 999, 999);
INSERT INTO pgtopedidovenda (codpedidovenda, codformapagamento, valorpagamento, troco) VALUES
 (201, 1, 70, 10), (201, 2, 25, 0), (201, 3, 15, 0), (202, 4, 30, NULL), (202, 5, 20, 0),
 (203, 1, 70, 0), (204, 1, 999, 0);
INSERT INTO livrocaixa (datalancamento, descricao, tipo, valor, lancadomanual, codcliente, codpedidovenda) VALUES
 ('2026-12-21', 'Venda pedido 201', 'E', 100, false, 1, 201),
 ('2026-12-21', 'Aporte do sócio', 'E', 500, true, NULL, NULL),
 ('2026-12-21', 'Lanche da equipe', 'S', 42.50, true, NULL, NULL),
 ('2026-12-21', 'Ajuste', 'X', 5, NULL, NULL, NULL),
 ('2026-12-21', 'Estorno zerado', 'E', 0, true, NULL, NULL),
 ('2026-12-21', 'Valor negativo', 'S', -10, false, NULL, NULL),
 ('2026-12-20', 'Ontem', 'E', 300, true, NULL, NULL);
INSERT INTO cheque (datacompensado, tipocheque, status, valor) VALUES ('2026-12-21', 'Recebido', 'Compensado', 200);
INSERT INTO cfop (codcfop, codigo) VALUES (1, '5102');
INSERT INTO modeloserie (codmodeloserie, modelo) VALUES (1, '55'), (3, '2D');
INSERT INTO venda (codvenda, dataemisao, ecf, codcfop, codformapagamento, codmodeloserie, valortotalnf) VALUES
 (1, '2026-12-21', NULL, 1, 1, 1, 30), (2, '2026-12-21', 'ECF-01', 1, 1, 3, 45);
INSERT INTO nfe (codvenda, status) VALUES (1, 'Transmitida');
INSERT INTO produtovenda (codvenda, codproduto, quantidade, valorunitario, descontosped, acrescimosped) VALUES
 (1, 1, 1, 30, 0, 0), (2, 1, 1, 45, 0, 0);
INSERT INTO pgtomovimentoecf (codvenda, codformapagamento, valorpago, troco, estorno, cancelado) VALUES
 (2, 1, 45, 0, 'N', false);
)" + ShopReceivableAndBill + ShopTill;

// Prepares and exports the report as the dispatcher does, into the test folder.
QStringList ExportedPages(const ModelFixture& program, const QString& name)
{
    return ExportPdfPages(FModelo9->frxReportModelo9, FModelo9->frxPDFExport9, program.folder.Path(), name);
}

}  // namespace

TEST(Modelo9, WritesTheDaysClosingWithTheCashBookAndTheClosedOrders)
{
    ModelFixture program;
    program.erp.Exec(ShopDay);

    FModelo9->MontandoRelatorioModelo9();
    EXPECT_DOUBLE_EQ(FModelo9->TOTALBRUTO, 880.00);
    EXPECT_DOUBLE_EQ(FModelo9->TOTALBRUTOSAIDA, 88.00);
    EXPECT_DOUBLE_EQ(FModelo9->TOTALGERAL, 792.00);

    const QStringList pages = ExportedPages(program, "RelFechamento-21_12_2026-18-30-00.pdf");
    ASSERT_EQ(pages.size(), 1);
    EXPECT_EQ(pages[0].split('\n'), QStringList({
        "Relatório de Fechamento",
        "Emitente: CELULAR & CIA COMERCIO LTDA",
        "CNPJ/CPF: 12.345.678/0001-90 Inscrição Estadual: 123.456.789.110",
        "Data Inicial: 21/12/2026 Data Final: 21/12/2026",
        "Movimentação do Dia Valor",
        "TOTAL PEDIDOS EM ABERTO................: * R$ 70,00",
        "TOTAL PEDIDOS FECHADOS.................: + R$ 100,00",
        "TOTAL RECEBIMENTO DIA.....................: + R$ 80,00",
        "TOTAL PAGAMENTO DIA........................: - R$ 45,50",
        "TOTAL ENTRADA GERENCIAL................: + R$ 500,00",
        "TOTAL SAIDA GERENCIAL......................: - R$ 42,50",
        "TOTAL CHEQUE COMPENSADO.............: + R$ 200,00",
        "TOTAL GERAL BRUTO ENTRADAS.........: R$ 880,00",
        "TOTAL GERAL BRUTO SAIDAS................: R$ 88,00",
        "TOTAL GERAL LIQUIDO............................: R$ 792,00",
        // The closed quote counts here; two card forms of different treatment give two lines,
        // the two PIX forms one; a payment without change counts whole.
        "Forma de Pagamento Valor",
        "CARTÃO R$ 15,00",
        "CARTÃO R$ 25,00",
        "DINHEIRO R$ 60,00",
        "PIX R$ 50,00",
        "Total: R$ 150,00",
        "Descrição Tipo Cliente Valor",
        "Ajuste R$ 5,00",
        "Aporte do sócio Entrada R$ 500,00",
        "Lanche da equipe Saída -R$ 42,50",
        "Venda pedido 201 Entrada MARIA DAS GRAÇAS SOUZA R$ 100,00",
        "Total Movimentado: R$ 562,50",
        "Código Descrição Quantidade Valor Total",
        "1 CAPA SILICONE 2,00 R$ 60,00",
        "3 CARREGADOR 20W 1,00 R$ 50,00",
        "2 PELICULA VIDRO 1,00 R$ 40,00",
        "Total Produtos: R$ 150,00",
        "Emitido: 21/12/2026 As: 18:30:00",
    })) << pages[0].toStdString();
}

TEST(Modelo9, ADayWithoutMovementPrintsTheSummaryAndItsTotalsOnly)
{
    ModelFixture program;
    program.erp.Exec("INSERT INTO pedidovenda (datapedido, status, tipo, valortotalpedido) VALUES ('2026-12-20', 'F', 'P', 10)");

    FModelo9->MontandoRelatorioModelo9();
    EXPECT_EQ(FModelo9->QMovimentacaoGeral.RecordCount(), 7);
    const QStringList pages = ExportedPages(program, "vazio.pdf");
    ASSERT_EQ(pages.size(), 1);
    const QStringList lines = pages[0].split('\n');
    ASSERT_EQ(lines.size(), 16) << pages[0].toStdString();
    EXPECT_EQ(lines[4], "Movimentação do Dia Valor");
    for (int i = 5; i < 15; ++i)
        EXPECT_TRUE(lines[i].endsWith(" R$ 0,00")) << lines[i].toStdString();
    EXPECT_EQ(lines[14], "TOTAL GERAL LIQUIDO............................: R$ 0,00");
    EXPECT_EQ(lines[15], "Emitido: 21/12/2026 As: 18:30:00");
}

TEST(Modelo9, AFailingQueryEndsTheBuildAndKeepsThePreviousTotals)
{
    ModelFixture program;
    program.erp.Exec(ShopDay);
    FModelo9->MontandoRelatorioModelo9();

    program.erp.Exec("DROP TABLE pgtopedidovenda");
    EXPECT_THROW(FModelo9->MontandoRelatorioModelo9(), Error);
    EXPECT_TRUE(FModelo9->QMovimentacaoGeral.Active());
    EXPECT_FALSE(FModelo9->QTotalPorFormaPagamento.Active());
    EXPECT_DOUBLE_EQ(FModelo9->TOTALGERAL, 792.00);
    EXPECT_DOUBLE_EQ(FModelo9->TOTALBRUTO, 880.00);
}

TEST(Modelo9, TheDispatchExportsTheClosingAndTheCallbackKnowsTheCommonNamesOnly)
{
    ProgramFixture program;
    program.erp.Exec(ShopDay);
    ASSERT_NO_FATAL_FAILURE(StartDispatching(program, "Modelo 09"));

    Clock::SetNow(QDateTime(QDate(2026, 12, 21), QTime(7, 5, 9)));
    FPrincipal->VerificaModelo();
    EXPECT_EQ(FPrincipal->NomeArquivo, "RelFechamento-21_12_2026-07-05-09.pdf");
    EXPECT_EQ(FPrincipal->Anexo, program.folder.Path() + "RELATORIO/" + FPrincipal->NomeArquivo);
    EXPECT_TRUE(PdfText(FPrincipal->Anexo).contains(QRegularExpression("Total Movimentado: +R\\$ 562,50")));

    ExpectAnswersOnly([](const QString& name, QVariant& value) { FModelo9->frxReportModelo9GetValue(name, value); },
                      {"datafinal", "DataFinal", "TOTALBRUTOSAIDA", "totalbrutosaida", "VALORCAIXA"}, {"datafinal", "TOTALBRUTOSAIDA"});
}
