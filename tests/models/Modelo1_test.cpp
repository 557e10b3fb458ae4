/*
 * Checks the daily and the month-end cash closing of a shop by filling a database, building the
 * report data and comparing the exported PDF with lines worked out by hand.
 * MontandoRelatorioModelo1 reads the current day and MontandoRelatorioModelo1FimdeMes the calendar
 * month; both leave their rows in the queries and the cash total in TOTALCAIXA of the global
 * FModelo1. Export then prints what the last build left, so a build has to come first. Further
 * tests cover a failing query, the value callback, the dispatcher's attachment slots and the
 * preview.
 */
#include "data/UDMGeral.h"
#include "dispatch/UPrincipal.h"
#include "models/UDMModelo1.h"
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

// One day of a shop, 21/12/2026, with rows of other days around it. Plan accounts: 1 "VENDAS",
// 2 "ABERTURA DE CAIXA", 3 "RECEBIMENTO ENTRADA APARELHO" (the three exempt names), 4
// "SUPRIMENTO", 5 "DESPESAS", 6 "AJUSTES" (type "A"), 7 "vendas" (not exempt: other case),
// 8 "TRANSFERENCIA" (counts for neither the cash nor the detail).
const char* const ShopDay = R"(
INSERT INTO emitente (razaosocial, cnpjcpf, inscricaoestadualrg)
 VALUES ('LOJA DEMONSTRAÇÃO LTDA', '12.345.678/0001-90', '123.456.789');
INSERT INTO planoconta (codplanoconta, descicao, tipo, influenciarelatoriocaixa, influenciarelatoriogerencial) VALUES
 (1, 'VENDAS', 'E', true, true), (2, 'ABERTURA DE CAIXA', 'E', true, true),
 (3, 'RECEBIMENTO ENTRADA APARELHO', 'E', true, true), (4, 'SUPRIMENTO', 'E', true, true),
 (5, 'DESPESAS', 'S', true, true), (6, 'AJUSTES', 'A', true, true), (7, 'vendas', 'E', false, false),
 (8, 'TRANSFERENCIA', 'S', false, false);
INSERT INTO vendedor (codvendedor, nome) VALUES (1, 'JOAO'), (2, 'EXTERNO'), (3, 'BARRA'), (4, 'CENTRO');
INSERT INTO cliente (codcliente, razaosocialnome, telefone, celular, naoinfluencia) VALUES
 (1, 'CLIENTE UM', '(11) 3333-1111', '(11)99999-1111', false),
 (2, 'CLIENTE DOIS', '(11) 3333-2222', NULL, true);
INSERT INTO formapagamento (codformapagamento, descricao) VALUES (1, 'DINHEIRO'), (2, 'CARTÃO'), (7, 'CREDIÁRIO');
INSERT INTO produto (codproduto, descricao, quantidade) VALUES
 (1, 'CAPA SILICONE', 12), (2, 'PELÍCULA', 30), (3, 'MÃO DE OBRA', 0);

-- Closed: 101 order, 102 service order, 103 order of a client that does not count for the
-- products, 104 order without client, 107 order without seller and lines. 105 open, 106 and 110
-- other days; 108 and 109 open orders of the sellers BARRA and CENTRO.
INSERT INTO pedidovenda (codpedidovenda, datapedido, status, tipo, codcliente, codvendedor) VALUES
 (101, '2026-12-21', 'F', 'P', 1, 1), (102, '2026-12-21', 'F', 'S', 1, 1), (103, '2026-12-21', 'F', 'P', 2, 2),
 (104, '2026-12-21', 'F', 'P', NULL, 1), (105, '2026-12-21', 'A', 'P', 1, 1), (106, '2026-12-20', 'F', 'P', 1, 1),
 (107, '2026-12-21', 'F', 'P', NULL, NULL), (108, '2026-12-21', 'A', 'P', 1, 3), (109, '2026-12-21', 'A', 'P', 1, 4),
 (110, '2026-12-22', 'F', 'P', 1, 1);
-- Order 101 holds two identical lines.
INSERT INTO produtopedidovenda (codpedidovenda, codproduto, quantidade, valorunitario, valortotal) VALUES
 (101, 1, 2, 15, 30), (101, 1, 2, 15, 30), (101, 2, 1, 20, 20), (102, 3, 1, 70, 70), (103, 2, 1, 20, 20),
 (104, 2, 3, 5, 15), (105, 1, 9, 15, 135), (106, 1, 9, 15, 135), (110, 1, 9, 15, 135);
INSERT INTO outroslancamentos (codpedido, descricao, quantidade, valorunitairo, valortotal) VALUES
 (101, 'FRETE', 1, 10, 10), (106, 'FRETE', 5, 10, 50);
INSERT INTO pgtopedidovenda (codpedidovenda, codformapagamento, valorpagamento) VALUES
 (101, 1, 60), (101, 2, 40), (101, 7, 25), (102, 1, 70), (103, 1, 30), (104, 1, 15), (107, 1, 9),
 (105, 1, 500), (106, 1, 500);

INSERT INTO livrocaixa (datalancamento, codplanoconta, codpedidovenda, tipoambos, descricao, valor) VALUES
 ('2026-12-21', 1, 101, 'E', 'Pedido 101', 100.00),
 ('2026-12-21', 1, 103, 'E', 'Pedido 103', 40.00),
 ('2026-12-21', 1, 107, 'E', 'Pedido 107', 30.00),
 ('2026-12-21', 1, 108, 'E', 'Pedido 108', 11.00),
 ('2026-12-21', 1, 109, 'E', 'Pedido 109', 13.00),
 ('2026-12-21', 1, NULL, 'E', 'Venda balcão', 100.00),
 ('2026-12-21', 2, NULL, 'E', 'Abertura', 50.00),
 ('2026-12-21', 3, NULL, 'E', 'Entrada aparelho', 25.00),
 ('2026-12-21', 4, NULL, 'E', 'Troco', 1234.50),
 ('2026-12-21', 5, NULL, 'E', 'Conta de luz', 80.00),
 ('2026-12-21', 6, NULL, 'S', 'Quebra de caixa', 20.00),
 ('2026-12-21', 6, NULL, 'E', 'Sobra de caixa', 5.00),
 ('2026-12-21', 6, NULL, 'X', 'Sem tipo', 3.00),
 ('2026-12-21', 7, NULL, 'E', 'Outra venda', 7.00),
 ('2026-12-21', 8, NULL, 'S', 'Banco', 10.00),
 ('2026-12-20', 4, NULL, 'E', 'Ontem', 999.00),
 ('2026-12-22', 4, NULL, 'E', 'Amanhã', 999.00);
)";

// Exports the report through the model's filter and reads it back.
class Export {
public:
    // Prints what the last build loaded; it does not build. The temporary folder goes away with
    // the object, but the text is read at once, so Lines() does not need the file again.
    Export()
    {
        text = PdfText(ExportPdf(FModelo1->frxReportModelo1, FModelo1->frxPDFExport1, dir.path(), "RelFechamento.pdf"));
    }
    // The lines from the one holding `from` up to the one before the one holding `to`
    // (to the end without `to`), blanks collapsed; empty lines left out.
    QStringList Lines(const QString& from, const QString& to = QString()) const
    {
        QStringList lines;
        // `to` counts after the start has been found, so an earlier line holding it does no harm,
        // and a line holding both texts is taken as a start. When `from` is not in the text, the
        // result is empty.
        bool in = false;
        for (const QString& line : text.split('\n')) {
            // An empty `to` has to be tested for separately below, because a string contains the
            // empty string and the section would end after its first line.
            if (line.contains(from))
                in = true;
            else if (in && !to.isEmpty() && line.contains(to))
                break;
            // simplified() turns the column padding into single blanks, so a table row can be
            // compared as "DESPESAS Saída R$ 80,00 -".
            if (in && !line.trimmed().isEmpty())
                lines << line.simplified();
        }
        return lines;
    }
    QTemporaryDir dir;
    QString text;
};

// Lines as one UTF-8 text, compared byte for byte and printed readably on a failure.
std::string Joined(const QStringList& lines) { return lines.join('\n').toStdString(); }

// The colour of the text run `text` on the first page of the prepared report.
QColor RunColour(const QString& text)
{
    // Prepares the report anew from the loaded queries, as the text read back from the PDF carries
    // no colours.
    EXPECT_TRUE(FModelo1->frxReportModelo1.PrepareReport());
    const auto prepared = FModelo1->frxReportModelo1.Prepared();
    const report::TextRun* run = engine_testing::FindRun(prepared->pages.at(0), text);
    EXPECT_NE(run, nullptr) << text.toStdString();
    // A missing run gives an invalid colour, which equals neither blue nor red, so the caller's
    // check fails too instead of reading through a null pointer.
    return run ? run->color : QColor();
}

}  // namespace

TEST(Modelo1, DailyClosingPrintsEverySectionWithItsFigures)
{
    ModelFixture program;
    program.erp.Exec(ShopDay);
    // The plan's type decides whether an entry adds or subtracts: the light bill is entered as
    // "E", but its plan DESPESAS is "S", so its 80 is an exit. For a plan of type "A" the entry's
    // own type decides, which gives +5 and -20 and leaves the "X" entry out.
    FModelo1->MontandoRelatorioModelo1();
    // Cash: VENDAS of order 101 (seller JOAO) 100 and without order another 100 (two equal
    // sums of one plan, both counted), the openings 50 and 25, SUPRIMENTO 1234.50, AJUSTES +5 -20, DESPESAS -80; the orders of EXTERNO, BARRA,
    // CENTRO and of no seller, the "X" entry and the plans outside the cash count nothing.
    EXPECT_DOUBLE_EQ(FModelo1->TOTALCAIXA, 1414.50);

    const Export pdf;
    // The page opens with the printing time, taken from the clock the fixture sets, so it can be
    // compared to the second.
    EXPECT_EQ(Joined(pdf.Lines("21/12/2026", "Emitente:")),
              "21/12/2026 18:30:00\nRelatório de Fechamento de Caixa");
    EXPECT_EQ(Joined(pdf.Lines("Emitente:", "SOMATÓRIO")),
              "Emitente: LOJA DEMONSTRAÇÃO LTDA\n"
              "CNPJ/CPF: 12.345.678/0001-90 Incrição Estadual: 123.456.789\n"
              "Filtro: De: 21/12/2026 Até: 21/12/2026");

    // The summary: exempt plans "*", a plan name in other case counts, the "X" row moves no
    // sum and shows no type. Entries 1234.50 + 5 + 7, exits 80 + 20 + 10.
    const QStringList summary = pdf.Lines("SOMATÓRIO", "DETALHAMENTO");
    EXPECT_EQ(Joined(summary.mid(0, 3)),
              "SOMATÓRIO dos Lançamentos no Livro Caixa\n"
              "Plano de Conta Tipo R$ Valor Operação\n"
              "ABERTURA DE CAIXA Entrada R$ 50,00 *");
    // AJUSTES has one row per entry type and their order is not fixed, so the three places are
    // checked for the plan first and then for the texts. contains() on a list compares whole
    // lines, so "AJUSTES R$ 3,00" is met by the row without a type and not by one of the others.
    EXPECT_EQ(summary.mid(3, 3).filter("AJUSTES").size(), 3);
    for (const char* row : {"AJUSTES Saída R$ 20,00 -", "AJUSTES Entrada R$ 5,00 +", "AJUSTES R$ 3,00"})
        EXPECT_TRUE(summary.mid(3, 3).contains(row)) << row;
    // VENDAS adds up the day's six entries, those of orders included: 100 + 40 + 30 + 11 + 13 +
    // 100 = 294. Balance and cash total rest on different entries: starting from 1136,50, the cash
    // adds 275 of the exempt plans (200 of sales, 50 and 25), drops the 7 of "vendas" and gives
    // back the 10 of TRANSFERENCIA, which makes 1414,50.
    EXPECT_EQ(Joined(summary.mid(6)),
              "DESPESAS Saída R$ 80,00 -\n"
              "RECEBIMENTO ENTRADA APARELHO Entrada R$ 25,00 *\n"
              "SUPRIMENTO Entrada R$ 1.234,50 +\n"
              "TRANSFERENCIA Saída R$ 10,00 -\n"
              "VENDAS Entrada R$ 294,00 *\n"
              "vendas Entrada R$ 7,00 +\n"
              "Total Entrada: R$ 1.246,50\n"
              "Total Saída: R$ 110,00\n"
              "R$ Saldo: R$ 1.136,50\n"
              "Total Caixa: R$ 1.414,50");

    // The entries without order of the plans that count for the management report; the rows
    // of one plan come in no particular order.
    const QStringList detail = pdf.Lines("DETALHAMENTO", "Valores Pedidos");
    // Entries tied to an order are left out, here five of the six under VENDAS, which leaves the
    // counter sale of 100. Plans 7 and 8 do not count for this section.
    EXPECT_EQ(Joined(detail.mid(0, 2)),
              "DETALHAMENTO dos Lançamentos no Livro Caixa\nPlano de Conta Descrição Tipo R$ Valor");
    QStringList detailRows = detail.mid(2);
    // The "X" entry prints as Entrada in this list, while the summary leaves its type blank.
    QStringList expectedRows = {"ABERTURA DE CAIXA Abertura Entrada R$ 50,00",
                                "AJUSTES Quebra de caixa Saída R$ 20,00",
                                "AJUSTES Sem tipo Entrada R$ 3,00",
                                "AJUSTES Sobra de caixa Entrada R$ 5,00",
                                "DESPESAS Conta de luz Saída R$ 80,00",
                                "RECEBIMENTO ENTRADA APARELHO Entrada aparelho Entrada R$ 25,00",
                                "SUPRIMENTO Troco Entrada R$ 1.234,50",
                                "VENDAS Venda balcão Entrada R$ 100,00"};
    // The sorting below throws the order away, so it is checked beforehand that the three AJUSTES
    // rows stand together, right after ABERTURA DE CAIXA.
    EXPECT_EQ(detailRows.mid(1, 3).filter("AJUSTES").size(), 3);
    detailRows.sort();
    expectedRows.sort();
    EXPECT_EQ(Joined(detailRows), Joined(expectedRows));

    // Payment method 7 is left out of both per-seller sections.
    EXPECT_EQ(Joined(pdf.Lines("Valores Pedidos", "Movimentação")),
              "Valores Pedidos por Vendedor\nVendedor Valor\n"
              "EXTERNO R$ 30,00\nJOAO R$ 115,00\nTotal Vendas R$ 145,00\n"
              "Valores Serviços por Vendedor\nVendedor Valor\n"
              "JOAO R$ 70,00\nTotal Serviços R$ 70,00");

    // Orders of a client without influence and without client are left out.
    EXPECT_EQ(Joined(pdf.Lines("Movimentação", "Pedidos Por Cliente")),
              "Movimentação de Produtos Pedido\n"
              "Produto Qtde Valor Prod. Valor Total Estoque\n"
              "CAPA SILICONE 4,00 R$ 15,00 R$ 60,00 12,00\n"
              "FRETE 1,00 R$ 10,00 R$ 10,00 0,00\n"
              "MÃO DE OBRA 1,00 R$ 70,00 R$ 70,00 0,00\n"
              "PELÍCULA 1,00 R$ 20,00 R$ 20,00 30,00\n"
              "Total Geral Qtde: 7,00\n"
              "Total Geral Produtos: R$ 160,00");

    // Every closed order; the two identical lines of 101 print once and count once; payments
    // only for orders with a client; an order without lines totals 0.
    const std::string heads = "Produto Qtde Valor Total\n";
    // Total Pedido comes from the lines, not from the payments: order 101 gives 30 + 10 + 20 = 60
    // though 125 was paid, method 7 included. Order 103 appears although its client's products
    // were left out of the section before. Order 104 has a payment of 15 that is not printed,
    // because the order has no client.
    EXPECT_EQ(Joined(pdf.Lines("Pedidos Por Cliente")),
              "Pedidos Por Cliente\n"
              "Cód. Pedido: 101 Cliente: CLIENTE UM Vendedor: JOAO\n"
              "Tel.: (11) 3333-1111 Cel.: (11)99999-1111\n" + heads +
              "CAPA SILICONE 2,00 R$ 30,00\nFRETE 1,00 R$ 10,00\nPELÍCULA 1,00 R$ 20,00\n"
              "Forma Pagamento\nDINHEIRO R$ 60,00\nCARTÃO R$ 40,00\nCREDIÁRIO R$ 25,00\n"
              "Total Pedido: R$ 60,00\n"
              "Cód. Pedido: 102 Cliente: CLIENTE UM Vendedor: JOAO\n"
              "Tel.: (11) 3333-1111 Cel.: (11)99999-1111\n" + heads +
              "MÃO DE OBRA 1,00 R$ 70,00\nForma Pagamento\nDINHEIRO R$ 70,00\n"
              "Total Pedido: R$ 70,00\n"
              "Cód. Pedido: 103 Cliente: CLIENTE DOIS Vendedor: EXTERNO\n"
              "Tel.: (11) 3333-2222 Cel.:\n" + heads +
              "PELÍCULA 1,00 R$ 20,00\nForma Pagamento\nDINHEIRO R$ 30,00\n"
              "Total Pedido: R$ 20,00\n"
              "Cód. Pedido: 104 Cliente: Vendedor: JOAO\n"
              "Tel.: Cel.:\n" + heads +
              "PELÍCULA 3,00 R$ 15,00\n"
              "Total Pedido: R$ 15,00\n"
              "Cód. Pedido: 107 Cliente: Vendedor:\n"
              "Tel.: Cel.:\n" + heads +
              "Total Pedido: R$ 0,00");

    // A positive balance is blue.
    EXPECT_EQ(RunColour("R$ 1.136,50"), QColor(Qt::blue));
}

TEST(Modelo1, BalanceTextAndColourAtZeroAndBelow)
{
    struct Case {
        const char* entries;
        const char* balance;
        QColor colour;
    };
    // Zero is the edge: 12,50 in and 12,50 out give red, so blue is kept for a balance above 0.
    // Below zero the minus stands before the currency sign.
    const Case cases[] = {
        {"(4, 'E', 12.50), (5, 'S', 12.50)", "R$ 0,00", Qt::red},
        {"(5, 'S', 12.50)", "-R$ 12,50", Qt::red},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.balance);
        // A fresh fixture per case, so the entries of the first do not add to those of the second.
        ModelFixture program;
        program.erp.Exec("INSERT INTO planoconta (codplanoconta, descicao, tipo, influenciarelatoriocaixa)"
                         " VALUES (4, 'SUPRIMENTO', 'E', true), (5, 'DESPESAS', 'S', true)");
        // The cases list plan, type and value; the select puts the date in front of each row.
        program.erp.Exec(QString("INSERT INTO livrocaixa (datalancamento, codplanoconta, tipoambos, valor)"
                                 " SELECT '2026-12-21', * FROM (VALUES %1) v").arg(c.entries));
        FModelo1->MontandoRelatorioModelo1();
        const Export pdf;
        // value(0) is empty when the balance line is missing, which fails the check and prints the
        // whole text. Comparing the end of the line leaves its label out.
        EXPECT_TRUE(pdf.Lines("R$ Saldo:").value(0).endsWith(c.balance)) << pdf.text.toStdString();
        EXPECT_EQ(RunColour(c.balance), c.colour);
    }
}

TEST(Modelo1, ADayWithoutDataPrintsOnlyTheTitleBlock)
{
    ModelFixture program;
    // A value from before, to show that the build itself writes the 0.
    FModelo1->TOTALCAIXA = 99;
    FModelo1->MontandoRelatorioModelo1();
    EXPECT_EQ(FModelo1->TOTALCAIXA, 0);
    const Export pdf;
    // Lines() runs to the end of the text here, so the filter line must be the last one: no
    // heading or total of an empty section may follow.
    EXPECT_EQ(Joined(pdf.Lines("Filtro:")), "Filtro: De: 21/12/2026 Até: 21/12/2026");
}

// The month-end closing reads the whole calendar month, days still to come included, and
// shows its first and last day; a daily build afterwards is back to the day.
TEST(Modelo1, MonthEndClosingCoversTheCalendarMonthAndShowsItInTheHeader)
{
    ModelFixture program;
    program.erp.Exec(
        "INSERT INTO planoconta (codplanoconta, descicao, tipo, influenciarelatoriocaixa, influenciarelatoriogerencial)"
        " VALUES (4, 'SUPRIMENTO', 'E', true, true);"
        "INSERT INTO livrocaixa (datalancamento, codplanoconta, tipoambos, descricao, valor) VALUES"
        " ('2026-11-30', 4, 'E', 'Novembro', 1000), ('2026-12-01', 4, 'E', 'Primeiro', 1),"
        " ('2026-12-21', 4, 'E', 'Hoje', 10), ('2026-12-31', 4, 'E', 'Último', 100),"
        " ('2027-01-01', 4, 'E', 'Janeiro', 1000);"
        "INSERT INTO vendedor (codvendedor, nome) VALUES (1, 'JOAO');"
        "INSERT INTO pedidovenda (codpedidovenda, datapedido, status, tipo, codvendedor) VALUES"
        " (1, '2026-12-01', 'F', 'P', 1), (2, '2026-12-31', 'F', 'P', 1), (3, '2027-01-01', 'F', 'P', 1);");

    FModelo1->MontandoRelatorioModelo1FimdeMes();
    // 1 + 10 + 100 = 111: the first and the last day count, while the entries of 30 November and 1
    // January, 1000 each, do not.
    EXPECT_DOUBLE_EQ(FModelo1->TOTALCAIXA, 111);
    // The orders follow the same range: those of the 1st and the 31st count, the one of 1 January
    // does not.
    EXPECT_EQ(FModelo1->Queries().QPedidoVendaResumido.RecordCount(), 2);
    {
        const Export pdf;
        EXPECT_EQ(Joined(pdf.Lines("Filtro:", "SOMATÓRIO")), "Filtro: De: 01/12/2026 Até: 31/12/2026");
        // The detail lists the three entries one by one. The summary, which groups them into one
        // row of the plan, lies before this section and is not counted.
        EXPECT_EQ(pdf.Lines("DETALHAMENTO", "Pedidos Por Cliente").filter("SUPRIMENTO").size(), 3);
    }

    // The range of the month-end build must not stay behind; with it the total would be 111 again.
    FModelo1->MontandoRelatorioModelo1();
    EXPECT_DOUBLE_EQ(FModelo1->TOTALCAIXA, 10);
    const Export pdf;
    EXPECT_EQ(Joined(pdf.Lines("Filtro:", "SOMATÓRIO")), "Filtro: De: 21/12/2026 Até: 21/12/2026");

    // February of a leap year ends on the 29th.
    Clock::SetNow(QDateTime(QDate(2028, 2, 10), QTime(9, 0)));
    FModelo1->MontandoRelatorioModelo1FimdeMes();
    QVariant first, last;
    // The range is asked for through the report's value callback, so neither rows for 2028 nor a
    // PDF are needed.
    FModelo1->frxReportModelo1GetValue("datainicial", first);
    FModelo1->frxReportModelo1GetValue("datafinal", last);
    EXPECT_EQ(first.toString() + " " + last.toString(), "01/02/2028 29/02/2028");
}

// Tomorrow by the database server's clock, which the test database shadows with its own now().
TEST(Modelo1, BirthdayListShowsTheClientsBornTomorrowAcrossMonthAndYearEnds)
{
    ModelFixture program;
    program.erp.Exec("INSERT INTO cliente (razaosocialnome, telefone, celular, nascimento) VALUES"
                     " ('NASCIDO 31/01', '1', '2', '1990-01-31'), ('NASCIDO 01/02', '3', '4', '1985-02-01'),"
                     " ('NASCIDO 01/01', '5', '6', '2000-01-01'), ('NASCIDO 31/12', '7', '8', '1970-12-31')");
    // PostgreSQL looks in pg_catalog first unless the search path names it. Listed after public,
    // it lets public.now() win over the built-in function.
    program.erp.Exec(QString("ALTER DATABASE %1 SET search_path = public, pg_catalog").arg(program.erp.Name()));
    Connection& connection = DMGeral->ZConnection1;
    // A setting made by ALTER DATABASE applies to new sessions, so the program's connection has to
    // be opened again before the build.
    connection.Disconnect();
    connection.Connect();

    struct Case {
        const char* serverNow;
        const char* expected;
    };
    // The clients born on 31/01 and 31/12 have their birthday on the server's current day, so they
    // must be missing, and the year of birth plays no part. Noon in UTC keeps the date the same in
    // session time zones up to eleven hours away.
    const Case cases[] = {
        {"2027-01-31 12:00:00+00", "NASCIDO 01/02 3 4 01/02/1985"},
        {"2026-12-31 12:00:00+00", "NASCIDO 01/01 5 6 01/01/2000"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.serverNow);
        // Replacing the function moves the server's clock alone. The program's own clock stays
        // where the fixture put it, so a list based on that one would not match.
        program.erp.Exec(QString("CREATE OR REPLACE FUNCTION public.now() RETURNS timestamptz"
                                 " LANGUAGE sql AS $$ SELECT timestamptz '%1' $$").arg(c.serverNow));
        FModelo1->MontandoRelatorioModelo1();
        const Export pdf;
        EXPECT_EQ(Joined(pdf.Lines("Aniversáriantes")),
                  std::string("Aniversáriantes\nCliente Telefone Celular Nasc.\n") + c.expected);
    }
}

// A query that fails ends the build: the queries before it hold the new rows, it stays closed,
// the later ones keep theirs and the cash total its value.
TEST(Modelo1, AFailingQueryEndsTheBuildAndKeepsTheCashTotal)
{
    ModelFixture program;
    program.erp.Exec(ShopDay);
    FModelo1->MontandoRelatorioModelo1();
    TFModelo1Queries& queries = FModelo1->Queries();
    // Ten groups of plan and type: three for AJUSTES and one for each of the seven other plans.
    ASSERT_EQ(queries.QRelLivroCaixaAgrupado.RecordCount(), 10);

    // The deleted seller shows what was read again: the seller list, which comes before the
    // failing query, drops from EXTERNO and JOAO to one row. The renamed table supplies the extra
    // charges of an order, such as FRETE, so QListaProdutosBalcao cannot be read.
    program.erp.Exec("DELETE FROM vendedor WHERE nome = 'EXTERNO'; ALTER TABLE outroslancamentos RENAME TO outros");
    EXPECT_THROW(FModelo1->MontandoRelatorioModelo1(), Error);
    EXPECT_DOUBLE_EQ(FModelo1->TOTALCAIXA, 1414.50);
    EXPECT_EQ(queries.QValoresVendidosPorVendedor.RecordCount(), 1);
    EXPECT_FALSE(queries.QListaProdutosBalcao.Active());
    // This query comes after the failing one, so it still holds the rows of the first build.
    EXPECT_EQ(queries.QRelLivroCaixaAgrupado.RecordCount(), 10);
}

TEST(Modelo1, ValueCallbackAnswersOnlyItsThreeNames)
{
    ModelFixture program;
    // No build runs in this test: the callback hands out the field as it stands and knows the day
    // without one.
    FModelo1->TOTALCAIXA = 12.5;
    struct Case {
        const char* name;
        QVariant expected;
    };
    // Names are compared with their case, so "DataInicial" and "valorcaixa" count as unknown.
    const Case cases[] = {{"datainicial", "21/12/2026"}, {"datafinal", "21/12/2026"}, {"VALORCAIXA", 12.5},
                          {"DataInicial", "untouched"}, {"valorcaixa", "untouched"}, {"TOTALGERAL", "untouched"}};
    for (const Case& c : cases) {
        // The preset text shows that an unknown name leaves the value as it was passed in, rather
        // than clearing it.
        QVariant value = "untouched";
        FModelo1->frxReportModelo1GetValue(c.name, value);
        EXPECT_EQ(value, c.expected) << c.name;
    }
}

// The dispatcher exports the daily closing into slot 1 and, with `relatoriototalmes`, the
// month-end closing into slot 2.
TEST(Modelo1, DispatchExportsTheDailyAndWithTheMonthFlagTheMonthEndClosing)
{
    ProgramFixture program;
    program.erp.Exec("INSERT INTO planoconta (codplanoconta, descicao, tipo, influenciarelatoriocaixa)"
                     " VALUES (4, 'SUPRIMENTO', 'E', true);"
                     "INSERT INTO livrocaixa (datalancamento, codplanoconta, tipoambos, valor) VALUES"
                     " ('2026-12-05', 4, 'E', 300), ('2026-12-21', 4, 'E', 20)");
    // An ASSERT inside a helper ends just the helper. The wrapper notices the fatal failure and
    // stops the test before the dispatcher is used.
    ASSERT_NO_FATAL_FAILURE(StartDispatching(program, "Modelo 01", "relatoriototalmes = true"));

    // Set after the start, so the file names must take the time of the dispatch. The single digits
    // show that hour, minute and second are padded to two places.
    Clock::SetNow(QDateTime(QDate(2026, 12, 21), QTime(7, 5, 9)));
    FPrincipal->VerificaModelo();
    const QString folder = program.folder.Path() + "RELATORIO/";
    EXPECT_EQ(FPrincipal->NomeArquivo, "RelFechamento-21_12_2026-07-05-09.pdf");
    EXPECT_EQ(FPrincipal->NomeArquivo2, "RelFechamentoMensal-21_12_2026-07-05-09.pdf");
    // The slots hold full paths, made of the report folder and the file names; the third one stays
    // empty.
    EXPECT_EQ(QStringList({FPrincipal->Anexo, FPrincipal->Anexo2, FPrincipal->Anexo3}),
              QStringList({folder + FPrincipal->NomeArquivo, folder + FPrincipal->NomeArquivo2, ""}));
    const QString daily = PdfText(FPrincipal->Anexo);
    // This text has not gone through simplified(), so runs of blanks may part a label from its
    // value, which " +" allows for.
    EXPECT_TRUE(daily.contains(QRegularExpression("De: +21/12/2026 +Até: +21/12/2026"))) << daily.toStdString();
    EXPECT_TRUE(daily.contains(QRegularExpression("Total Caixa: +R\\$ 20,00"))) << daily.toStdString();
    const QString month = PdfText(FPrincipal->Anexo2);
    EXPECT_TRUE(month.contains(QRegularExpression("De: +01/12/2026 +Até: +31/12/2026"))) << month.toStdString();
    // 320 is the 300 of the 5th plus the 20 of the 21st; the daily closing above counts the 20
    // alone.
    EXPECT_TRUE(month.contains(QRegularExpression("Total Caixa: +R\\$ 320,00"))) << month.toStdString();

    // With the flag off the second slot must be emptied; a path left from the first dispatch would
    // still name the monthly file.
    DMGeral->QConfiguracaoRelatorio.SetField("relatoriototalmes", false);
    DMGeral->QConfiguracaoRelatorio.Post();
    FPrincipal->VerificaModelo();
    EXPECT_EQ(FPrincipal->Anexo, folder + FPrincipal->NomeArquivo);
    EXPECT_EQ(FPrincipal->Anexo2, "");
    // 20 is the sum of the day; a month-end build run after the daily one would have left 320.
    EXPECT_DOUBLE_EQ(FModelo1->TOTALCAIXA, 20);
}

// The preview always shows the daily closing, also after a month-end build.
TEST(Modelo1, PreviewShowsTheDailyClosing)
{
    ModelFixture program;
    program.erp.Exec("INSERT INTO planoconta (codplanoconta, descicao, tipo, influenciarelatoriocaixa)"
                     " VALUES (4, 'SUPRIMENTO', 'E', true);"
                     "INSERT INTO livrocaixa (datalancamento, codplanoconta, tipoambos, valor) VALUES"
                     " ('2026-12-05', 4, 'E', 300), ('2026-12-21', 4, 'E', 20)");
    // Leaves the month's range and a total of 320 behind, which the preview has to replace by
    // building the day again.
    FModelo1->MontandoRelatorioModelo1FimdeMes();
    QStringList shown;
    // The text runs of the first page are joined with blanks, so that a label and its value can be
    // searched for as one string.
    for (const auto& pages : Previewed(program.watcher, "Modelo 01"))
        shown << engine_testing::Texts(pages->pages.at(0)).join(' ');
    // One preview is expected, with no second one for the month. Stopping here also keeps shown[0]
    // from being read in an empty list.
    ASSERT_EQ(shown.size(), 1);
    EXPECT_TRUE(shown[0].contains("De: 21/12/2026 Até: 21/12/2026")) << shown[0].toStdString();
    EXPECT_TRUE(shown[0].contains("Total Caixa: R$ 20,00")) << shown[0].toStdString();
}
