/*
 * Checks the day's movement summary in two ways: through FModelo5's full build, and by running the
 * statement that Sql(layout) returns for layouts written in the tests. References and Movements
 * fill the database with rows that count and rows that a date, a status, a flag or a missing
 * partner row keeps out, so a lost condition shows up as a wrong amount. Rows copies a result into
 * plain SummaryRow values, which ExpectRows compares in order and Amount looks up by filtro.
 * References goes in before a build or query, because the sales, coupons and receipts point to its
 * codes.
 */
#include "models/MovimentacaoGeral.h"
#include "models/UDMModelo5.h"
#include "tests/models/ModelFixture.h"

#include <gtest/gtest.h>

using namespace MovimentacaoGeral;

namespace {

// Reference rows: payment methods 1 and 2, CFOP 1 (5102, counted), 2 (5929, excluded),
// 3 (1949, excluded by model 2 only); document models 1 "55", 2 "65", 3 "2D".
const char* const References = R"(
INSERT INTO formapagamento (codformapagamento, descricao) VALUES (1, 'DINHEIRO'), (2, 'CARTÃO');
INSERT INTO cfop (codcfop, codigo) VALUES (1, '5102'), (2, '5929'), (3, '1949');
INSERT INTO modeloserie (codmodeloserie, modelo) VALUES (1, '55'), (2, '65'), (3, '2D');
)";

// One day (21/12/2026) of every kind of movement, with rows on other days and rows that a
// condition or a missing partner row leaves out. The expected amounts are in the comments.
const char* const Movements = R"(
INSERT INTO pedidovenda (datapedido, status, tipo, valortotalpedido) VALUES
 ('2026-12-21', 'A', 'O', 10.00), ('2026-12-21', 'F', 'O', 20.00),
 ('2026-12-21', 'A', 'P', 30.00), ('2026-12-21', 'A', 'P', 0.50),
 ('2026-12-21', 'F', 'P', 100.00), ('2026-12-20', 'F', 'P', 999), ('2026-12-22', 'F', 'P', 999),
 ('2026-12-21', 'C', 'P', 999), ('2026-12-21', 'F', 'S', 999);

-- Invoices. Sale 1 counts 18.50 + 7.00 (its second item was never apportioned); 2 has an
-- excluded CFOP, 3 a cancelled invoice, 4 no invoice row, 5 a situation, 6 a missing payment
-- method; 7 has CFOP 1949 (40.00); 8 has a fiscal printer (60.00).
INSERT INTO venda (codvenda, dataemisao, ecf, situacao, codcfop, codformapagamento, codmodeloserie) VALUES
 (1, '2026-12-21', NULL, NULL, 1, 1, 1), (2, '2026-12-21', NULL, NULL, 2, 1, 1),
 (3, '2026-12-21', NULL, NULL, 1, 1, 1), (4, '2026-12-21', NULL, NULL, 1, 1, 1),
 (5, '2026-12-21', NULL, 'C', 1, 1, 1), (6, '2026-12-21', NULL, NULL, 1, 99, 1),
 (7, '2026-12-21', NULL, NULL, 3, 1, 1), (8, '2026-12-21', 'ECF001', NULL, 1, 1, 1),
 (9, '2026-12-20', NULL, NULL, 1, 1, 1);
INSERT INTO nfe (codvenda, status) VALUES
 (1, 'Transmitida'), (2, 'Transmitida'), (3, 'Cancelada'), (5, 'Transmitida'), (6, 'Transmitida'),
 (7, 'Transmitida'), (8, 'Transmitida'), (9, 'Transmitida');
INSERT INTO produtovenda (codvenda, valorunitario, quantidade, desconto, acrescimo, descontosped, acrescimosped,
                          statusatualizado, statusatualizacao) VALUES
 (1, 10, 2, 1, NULL, 0.5, 0, NULL, NULL), (1, 5, 1, NULL, 2, NULL, NULL, NULL, NULL),
 (1, 100, 1, 0, 0, 0, 0, 'S', NULL), (1, 100, 1, 0, 0, 0, 0, NULL, 'S'),
 (2, 50, 1, 0, 0, 0, 0, NULL, NULL), (3, 50, 1, 0, 0, 0, 0, NULL, NULL), (4, 50, 1, 0, 0, 0, 0, NULL, NULL),
 (5, 50, 1, 0, 0, 0, 0, NULL, NULL), (6, 50, 1, 0, 0, 0, 0, NULL, NULL), (7, 40, 1, 0, 0, 0, 0, NULL, NULL),
 (8, 60, 1, 0, 0, 0, 0, NULL, NULL), (9, 50, 1, 0, 0, 0, 0, NULL, NULL);

-- Coupons. Sale 10 (2D, printer) counts 45.00 + 30.00; 11 (2D, no printer) 12.00; 12 has a
-- situation; 13 (65, printer) 30.00; 14 a missing document model.
INSERT INTO venda (codvenda, dataemisao, ecf, situacao, codcfop, codformapagamento, codmodeloserie) VALUES
 (10, '2026-12-21', 'ECF001', NULL, 1, 1, 3), (11, '2026-12-21', NULL, NULL, 1, 1, 3),
 (12, '2026-12-21', 'ECF001', 'C', 1, 1, 3), (13, '2026-12-21', 'ECF001', NULL, 1, 1, 2),
 (14, '2026-12-21', 'ECF001', NULL, 1, 1, 99);
INSERT INTO pgtomovimentoecf (codvenda, codformapagamento, valorpago, troco, estorno, cancelado) VALUES
 (10, 1, 50, 5, 'N', false), (10, 2, 30, 0, 'N', false), (10, 1, 20, 0, 'S', false),
 (10, 1, 10, 0, 'N', true), (10, 99, 15, 0, 'N', false), (11, 1, 12, 0, 'N', false),
 (12, 1, 70, 0, 'N', false), (13, 1, 33.30, 3.30, 'N', false), (14, 1, 80, 0, 'N', false);

INSERT INTO contasareceber (datarecebido, valorrecebido, codformapagamentonorecebimento) VALUES
 ('2026-12-21', 80, 1), ('2026-12-21', 20, 99), ('2026-12-20', 500, 1);
INSERT INTO contasapagar (datapagamento, valorpago) VALUES ('2026-12-21', 45.50), ('2026-12-22', 100);
INSERT INTO aberturacaixa (dataabertura, valorinicial) VALUES ('2026-12-21', 150), ('2026-12-20', 90);
INSERT INTO retiradacaixa (data, valor) VALUES ('2026-12-21', 25), ('2026-12-22', 35);
INSERT INTO livrocaixa (datalancamento, tipo, valor, lancadomanual) VALUES
 ('2026-12-21', 'E', 60, true), ('2026-12-21', 'E', 70, false), ('2026-12-21', 'S', 15, true),
 ('2026-12-21', 'S', 5, NULL), ('2026-12-20', 'E', 300, true);
INSERT INTO cheque (datacompensado, tipocheque, status, valor) VALUES
 ('2026-12-21', 'Recebido', 'Compensado', 200), ('2026-12-21', 'Emitido', 'Compensado', 300),
 ('2026-12-21', 'Recebido', 'Devolvido', 400), ('2026-12-20', 'Recebido', 'Compensado', 500);
)";

// One row of the summary, read by column name. influencia holds the mark that decides the total a
// row goes to: "+" for entries, "-" for exits, "*" for rows that are only shown.
struct SummaryRow {
    QString filtro, influencia, nome;
    double totalpedido;
};

// Copies the result from its first row to its last, so the values outlive the query. The query has
// to be open already; an empty result gives an empty vector, and the cursor is left at the end.
std::vector<SummaryRow> Rows(Query& query)
{
    std::vector<SummaryRow> rows;
    // First rewinds the cursor, so the copy is complete even if a report build has already walked
    // through the same query.
    for (query.First(); !query.Eof(); query.Next())
        rows.push_back({query.AsString("filtro"), query.AsString("influencia"), query.AsString("nome"),
                        query.AsFloat("totalpedido")});
    return rows;
}

// Runs a layout's statement directly on the program's connection, without a report model, so a
// test can try combinations of rows and flags of its own. It needs a live fixture and the rows
// already inserted.
std::vector<SummaryRow> Open(const Layout& layout)
{
    Query query(DMGeral->ZConnection1, "QMovimentacaoGeral", Sql(layout));
    // Both bounds are the same date, so the period is that single day: rows dated 20/12 and 22/12
    // must stay out, while rows of the 21st must count at both ends.
    query.SetParam("d1", QDate(2026, 12, 21));
    query.SetParam("d2", QDate(2026, 12, 21));
    query.Open();
    return Rows(query);
}

// Finds an amount by the row's filtro and returns the first match, so the caller need not know the
// position.
double Amount(const std::vector<SummaryRow>& rows, const QString& filtro)
{
    for (const SummaryRow& row : rows)
        if (row.filtro == filtro)
            return row.totalpedido;
    // ADD_FAILURE is used because a fatal assertion cannot stand in a function that returns a
    // value. The test goes on with -1, which matches none of the expected amounts, as those are
    // all positive.
    ADD_FAILURE() << "no row " << filtro.toStdString();
    return -1;
}

// Model 5's fourteen rows as they should read.
const std::vector<SummaryRow> Modelo5Expected = {
    {"ORÇAMENTOA", "*", "TOTAL ORÇAMENTOS EM ABERTO.......:", 10.00},
    {"ORÇAMENTOF", "*", "TOTAL ORÇAMENTOS FECHADOS........:", 20.00},
    {"PEDIDOSA", "*", "TOTAL PEDIDOS EM ABERTO................:", 30.50},
    {"PEDIDOSF", "+", "TOTAL PEDIDOS FECHADOS.................:", 100.00},
    {"NF-e", "+", "TOTAL VENDIDO  NF-E ...........................:", 65.50},
    {"ECF", "+", "TOTAL VENDIDO  ECF.............................:", 75.00},
    {"NFCE", "+", "TOTAL VENDIDO NFCE.............................:", 30.00},
    {"RECEBIMENTO", "+", "TOTAL RECEBIMENTO DIA.....................:", 80.00},
    {"PAGAMENTO", "-", "TOTAL PAGAMENTO DIA........................:", 45.50},
    {"ENTRADACAIXA", "+", "TOTAL ENTRADA CAIXA.........................:", 150.00},
    {"SAIDACAIXA", "-", "TOTAL SAIDA CAIXA...............................:", 25.00},
    {"ENTRADA_GERENCIAL", "+", "TOTAL ENTRADA GERENCIAL................:", 60.00},
    {"SAIDA_GERENCIAL", "-", "TOTAL SAIDA GERENCIAL......................:", 15.00},
    {"CHEQUE", "+", "TOTAL CHEQUE COMPENSADO.............:", 200.00},
};

// Compares position by position, so a row in the wrong place fails even if its amount is right.
void ExpectRows(const std::vector<SummaryRow>& actual, const std::vector<SummaryRow>& expected)
{
    // Guards the indexing below: with fewer actual rows, actual[i] would run past the end. The
    // assertion leaves only this function, so the calling test still carries on to its totals.
    ASSERT_EQ(actual.size(), expected.size());
    for (size_t i = 0; i < expected.size(); ++i) {
        // Adds the row's filtro to a failure message, which otherwise would not tell which pass of
        // the loop failed.
        SCOPED_TRACE(expected[i].filtro.toStdString());
        EXPECT_EQ(actual[i].filtro, expected[i].filtro);
        EXPECT_EQ(actual[i].influencia, expected[i].influencia);
        EXPECT_EQ(actual[i].nome, expected[i].nome);
        // Amounts are sums and differences of doubles, such as 33.30 - 3.30, so they are compared
        // with a small tolerance instead of exactly.
        EXPECT_NEAR(actual[i].totalpedido, expected[i].totalpedido, 1e-9);
    }
}

}  // namespace

// Covers model 5 from end to end: the rows left in its query and the three totals added up from
// them. The test passes no dates itself, yet the expected amounts are those of 21/12/2026.
TEST(MovimentacaoGeral, Modelo5ListsEveryRowKindWithItsAmountMarkAndLabelAndAddsUpTheTotals)
{
    ModelFixture program;
    program.erp.Exec(References);
    // Code 99, used here for a payment method and a document model, is absent from References on
    // purpose: those rows test that a missing partner leaves an amount out. A foreign key on these
    // columns would reject the insert.
    program.erp.Exec(Movements);

    FModelo5->MontandoRelatorioModelo5();
    // Reads the model's own query after the build, so the build has to leave it open.
    ExpectRows(Rows(FModelo5->QMovimentacaoGeral), Modelo5Expected);
    // + rows: 100 + 65.5 + 75 + 30 + 80 + 150 + 60 + 200; - rows: 45.5 + 25 + 15.
    EXPECT_DOUBLE_EQ(FModelo5->TOTALBRUTO, 760.50);
    EXPECT_DOUBLE_EQ(FModelo5->TOTALBRUTOSAIDA, 85.50);
    // 760.50 - 85.50. The rows marked "*" (10.00, 20.00 and 30.50) enter neither side.
    EXPECT_DOUBLE_EQ(FModelo5->TOTALGERAL, 675.00);

    // A second build over the same data starts the totals from zero.
    FModelo5->MontandoRelatorioModelo5();
    // Totals carried over from the first build would give 1350.00 here and 1521.00 below.
    EXPECT_DOUBLE_EQ(FModelo5->TOTALGERAL, 675.00);
    EXPECT_DOUBLE_EQ(FModelo5->TOTALBRUTO, 760.50);
}

// A kind of movement without any rows must still give its summary row, with an amount of zero,
// instead of dropping out of the list.
TEST(MovimentacaoGeral, ADayWithoutMovementGivesEveryRowWithZeroAndZeroTotals)
{
    ModelFixture program;
    program.erp.Exec(References);
    // Starts the totals at a value other than zero, so the zeros checked below prove that the
    // build resets them.
    FModelo5->TOTALGERAL = FModelo5->TOTALBRUTO = FModelo5->TOTALBRUTOSAIDA = 1;

    FModelo5->MontandoRelatorioModelo5();
    // Only the amounts change in this copy: order, marks and labels must be the same on an empty
    // day.
    std::vector<SummaryRow> expected = Modelo5Expected;
    for (SummaryRow& row : expected)
        row.totalpedido = 0;
    ExpectRows(Rows(FModelo5->QMovimentacaoGeral), expected);
    EXPECT_EQ(FModelo5->TOTALGERAL, 0);
    EXPECT_EQ(FModelo5->TOTALBRUTO, 0);
    EXPECT_EQ(FModelo5->TOTALBRUTOSAIDA, 0);
}

// Runs the same three sales rows over the same data with different layout flags, so a difference
// between cases comes from the flags alone.
TEST(MovimentacaoGeral, DeviationsChangeOnlyTheRowsTheyConcern)
{
    ModelFixture program;
    program.erp.Exec(References);
    program.erp.Exec(Movements);
    // NFCE is given Mark::None here although model 5 shows it with "+": the mark belongs to the
    // layout, not to the kind of row.
    const std::vector<RowUse> sales = {{Row::NFe, Mark::Plus}, {Row::ECF, Mark::Plus}, {Row::NFCE, Mark::None}};

    struct Case {
        const char* name;
        Layout layout;
        double nfe, ecf, nfce;
    };
    // Three sales tell the cases apart: 7 (CFOP 1949, 40.00), 8 (invoice with a printer, 60.00)
    // and 11 (2D coupon without a printer, 12.00). Leaving out CFOP 1949 takes NF-e from 125.50 to
    // 85.50; going by printer drops sales 8 and 11, giving 65.50 and 75.00.
    const Case cases[] = {
        // The catalogue as it stands: invoices with and without a fiscal printer, coupons of
        // model 2D with and without one.
        {"catalogue", {sales}, 65.50 + 60.00, 75.00 + 12.00, 30.00},
        {"model 2: CFOP 1949 and 2949 left out", {sales, true, true}, 25.50 + 60.00, 87.00, 30.00},
        {"model 5: by fiscal printer", {sales, true, false, true}, 65.50, 75.00, 30.00},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const std::vector<SummaryRow> rows = Open(c.layout);
        // Has to be fatal, since rows[2] is read below.
        ASSERT_EQ(rows.size(), 3u);
        EXPECT_NEAR(Amount(rows, "NF-e"), c.nfe, 1e-9);
        EXPECT_NEAR(Amount(rows, "ECF"), c.ecf, 1e-9);
        EXPECT_NEAR(Amount(rows, "NFCE"), c.nfce, 1e-9);
        EXPECT_EQ(rows[2].influencia, "*");
    }
    // Without flags the NFCE label has two spaces after VENDIDO, while the one expected of model 5
    // has a single space. Labels are compared to the character.
    EXPECT_EQ(Open({sales})[2].nome, "TOTAL VENDIDO  NFCE............................:");

    // A model with a few rows gets exactly those, in catalogue order.
    const std::vector<SummaryRow> short_ = Open({{{Row::PedidosA, Mark::None}, {Row::PedidosF, Mark::Plus},
                                                  {Row::Recebimento, Mark::Plus}, {Row::Pagamento, Mark::Minus},
                                                  {Row::Cheque, Mark::Plus}}});
    ASSERT_EQ(short_.size(), 5u);
    EXPECT_EQ(short_[0].filtro, "PEDIDOSA");
    EXPECT_EQ(short_[3].filtro, "PAGAMENTO");
    EXPECT_EQ(short_[3].influencia, "-");
    // Only the received and cleared cheque of the day counts; the issued one (300), the returned
    // one (400) and the one of the day before (500) stay out.
    EXPECT_NEAR(short_[4].totalpedido, 200.00, 1e-9);
}

// Gives each listed code an invoice of 1000.00 that would count but for its CFOP, next to one
// invoice of 12.34 that does count. A single code missing from the exclusion would give 1012.34,
// so the excess tells how many slipped through.
TEST(MovimentacaoGeral, EveryCfopOfTheExclusionListLeavesItsInvoiceOut)
{
    ModelFixture program;
    program.erp.Exec(References);
    const QStringList excluded = {"1200", "2200", "1201", "2201", "1202", "2202", "1203", "2203", "1204", "2204",
                                  "1208", "2208", "1209", "2209", "1410", "2410", "1411", "2411", "5929", "6929",
                                  "5927", "6927", "5915", "6915", "5202", "6202", "5411", "6411", "5949", "6949"};
    for (int i = 0; i < excluded.size(); ++i) {
        // Codes 100 to 129 stay clear of the CFOPs 1 to 3 in References and of 200 below. The same
        // number serves as CFOP key and sale key, which ties the four inserts together.
        const int cod = 100 + i;
        // The first arg fills every %1 at once and the second fills %2, so the order of the two
        // calls matters.
        program.erp.Exec(QString("INSERT INTO cfop (codcfop, codigo) VALUES (%1, '%2');\n"
                                 "INSERT INTO venda (codvenda, dataemisao, codcfop, codformapagamento, codmodeloserie)"
                                 " VALUES (%1, '2026-12-21', %1, 1, 1);\n"
                                 "INSERT INTO nfe (codvenda, status) VALUES (%1, 'Transmitida');\n"
                                 "INSERT INTO produtovenda (codvenda, valorunitario, quantidade, descontosped, acrescimosped)"
                                 " VALUES (%1, 1000, 1, 0, 0)")
                             .arg(cod)
                             .arg(excluded[i]));
    }
    // One invoice of a code next to the list's codes counts.
    program.erp.Exec("INSERT INTO cfop (codcfop, codigo) VALUES (200, '5102');\n"
                     "INSERT INTO venda (codvenda, dataemisao, codcfop, codformapagamento, codmodeloserie)"
                     " VALUES (200, '2026-12-21', 200, 1, 1);\n"
                     "INSERT INTO nfe (codvenda, status) VALUES (200, 'Transmitida');\n"
                     "INSERT INTO produtovenda (codvenda, valorunitario, quantidade, descontosped, acrescimosped)"
                     " VALUES (200, 12.34, 1, 0, 0)");
    // The layout sets no flags, so these exclusions must hold by default, unlike that of 1949.
    EXPECT_NEAR(Amount(Open({{{Row::NFe, Mark::Plus}}}), "NF-e"), 12.34, 1e-9);
}
