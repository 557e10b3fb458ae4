/*
 * Runs the closing report's shared SQL against a real test database and compares the results with
 * figures worked out by hand. Each test creates its own ModelFixture, inserts rows of which some
 * must not count, and opens the queries through the data module's connection. The excluded rows
 * carry large values such as 700 or 999, so that one slipping in shows at once in the totals. The
 * last test checks the rounding of amounts and needs no database.
 */
#include "models/ClosingQueries.h"
#include "tests/models/ModelFixture.h"

#include <gtest/gtest.h>

using namespace ClosingQueries;

namespace {

const QDate Day(2026, 12, 21);

// Closed orders of the day: A (900,00) with a case line of 50,00 and a phone line of 950,00,
// so A's value is shared 45,00 / 855,00; B (100,00) with cases; C (30,00) with a gift whose
// group has no sector. An open order and a closed quote do not count.
const char* const Orders = R"(
INSERT INTO setor (codsetor, setor) VALUES (1, 'ACESSORIOS'), (2, 'APARELHOS');
INSERT INTO grupo (codgrupo, nomegrupo, codsetor) VALUES (1, 'CAPAS', 1), (2, 'CELULARES', 2), (3, 'BRINDES', NULL);
INSERT INTO produto (codproduto, codgrupo, descricao, custoreal) VALUES
 (1, 1, 'CAPA', 10), (2, 2, 'CELULAR', 500), (3, 3, 'BRINDE', 1);
INSERT INTO pedidovenda (codpedidovenda, datapedido, status, tipo, valortotalpedido) VALUES
 (1, '2026-12-21', 'F', 'P', 900), (2, '2026-12-21', 'F', 'P', 100), (3, '2026-12-21', 'F', 'P', 30),
 (4, '2026-12-21', 'A', 'P', 700), (5, '2026-12-21', 'F', 'O', 700), (6, '2026-12-20', 'F', 'P', 700);
INSERT INTO produtopedidovenda (codpedidovenda, codproduto, quantidade, valorunitario, valortotal) VALUES
 (1, 1, 2, 25, 50), (1, 2, 1, 950, 950), (2, 1, 4, 20, 80), (2, 1, 1, 20, 20), (3, 3, 1, 30, 30),
 (4, 2, 1, 700, 700), (5, 2, 1, 700, 700), (6, 2, 1, 700, 700);
)";

// Needs a living ModelFixture, because it uses the data module's connection. Both ends of the
// period are set to the same day.
struct OpenQuery {
    explicit OpenQuery(const QString& name) : query(DMGeral->ZConnection1, name, SharedSql(name))
    {
        // Sort and parameters must be in place before the query opens.
        ApplyLocalSort(query);
        query.SetParam("d1", Day);
        query.SetParam("d2", Day);
        query.Open();
    }
    // Each row's values as text, joined by '|'.
    QStringList Rows(const QStringList& columns)
    {
        QStringList rows;
        for (query.First(); !query.Eof(); query.Next()) {
            QStringList values;
            for (const QString& column : columns)
                values << QString::number(query.FieldValue(column).toDouble(), 'f', 4);
            rows << values.join('|');
        }
        return rows;
    }
    Query query;
};

// Keeps the order of the rows, so comparing the list also checks the sort. It leaves the query at
// its end; call First before reading fields.
QStringList Texts(Query& query, const QString& column)
{
    QStringList texts;
    for (query.First(); !query.Eof(); query.Next())
        texts << query.AsString(column);
    return texts;
}

}  // namespace

TEST(ClosingQueries, OrderSalesAndProfitCountEachOrderOnceAndShareItAmongItsSectors)
{
    ModelFixture program;
    program.erp.Exec(Orders);

    OpenQuery total("QTotal");
    // 900 + 100 + 30. Order 4 is open, 5 is a quote and 6 is from the day before.
    EXPECT_DOUBLE_EQ(total.query.AsFloat("totalvenda"), 1030);
    // Costs: 2 + 4 + 1 cases at 10, one phone at 500, one gift at 1.
    EXPECT_DOUBLE_EQ(total.query.AsFloat("totallucro"), 1030 - 571);

    // Not an OpenQuery: ReopenTotalSetor opens it and takes the day's totals from the first query,
    // which must be open by then.
    Query setor(DMGeral->ZConnection1, "QTotalSetor", SharedSql("QTotalSetor"));
    ApplyLocalSort(setor);
    ReopenTotalSetor(setor, total.query, Day);
    EXPECT_EQ(Texts(setor, "setor"), QStringList({"APARELHOS", "ACESSORIOS"}));
    setor.First();
    // APARELHOS: 855 of order A; ACESSORIOS: 45 of A and all of B. The gift has no sector.
    EXPECT_DOUBLE_EQ(setor.AsFloat("valortotal"), 855);
    EXPECT_DOUBLE_EQ(setor.AsFloat("custoreal"), 500);
    EXPECT_DOUBLE_EQ(setor.AsFloat("lucro"), 355);
    // Measured against all sales, 1030, and not against the sectors' sum of 1000. The gift's 30
    // has no sector, so the shares do not add up to 100.
    EXPECT_NEAR(setor.AsFloat("porcentagem_sobre_total_vendido"), 100 * 855 / 1030.0, 1e-9);
    EXPECT_NEAR(setor.AsFloat("porcentagem_sobre_total_lucro"), 100 * 355 / 459.0, 1e-9);
    setor.Next();
    // 45 of order A plus 100 of order B. The seven cases cost 70, which leaves a profit of 75.
    EXPECT_DOUBLE_EQ(setor.AsFloat("valortotal"), 145);
    EXPECT_DOUBLE_EQ(setor.AsFloat("lucro"), 145 - 70);

    // With a loss the profit shares divide by 1: each is 100 times the sector's profit.
    program.erp.Exec("UPDATE produto SET custoreal = 1000 WHERE codproduto = 2");
    // The totals have to be fetched again first, since the sector query is worked out from them.
    // Profit is now 1030 - 70 - 1000 - 1 = -41.
    total.query.Close();
    total.query.Open();
    ASSERT_LT(total.query.AsFloat("totallucro"), 0);
    ReopenTotalSetor(setor, total.query, Day);
    // 855 - 1000 = -145, which comes out as -14500 instead of a share of -41.
    EXPECT_NEAR(setor.AsFloat("porcentagem_sobre_total_lucro"), 100 * (855.0 - 1000), 1e-9);

    // A day without closed orders: nulls in QTotal, no sector rows.
    program.erp.Exec("DELETE FROM pedidovenda");
    total.query.Close();
    total.query.Open();
    // Sums over no rows are null, not 0, and the reopening below has to cope with null totals.
    EXPECT_TRUE(total.query.FieldValue("totalvenda").isNull());
    ReopenTotalSetor(setor, total.query, Day);
    EXPECT_TRUE(setor.IsEmpty());
}

TEST(ClosingQueries, ProductListsGiveOneRowPerProductAndUnitPriceInTheirOrder)
{
    ModelFixture program;
    program.erp.Exec(Orders);
    program.erp.Exec(R"(
INSERT INTO modeloserie (codmodeloserie, modelo) VALUES (1, '55'), (2, '65'), (3, '2D');
INSERT INTO venda (codvenda, dataemisao, codmodeloserie) VALUES (1, '2026-12-21', 3), (2, '2026-12-21', 2),
 (3, '2026-12-21', 1), (4, '2026-12-21', 3);
INSERT INTO produtovenda (codvenda, codproduto, quantidade, valorunitario) VALUES
 (1, 2, 1, 950), (2, 2, 2, 950), (3, 2, 5, 950), (4, 1, 1, 25);
INSERT INTO pgtomovimentoecf (codvenda, valorpago, troco, estorno, cancelado) VALUES
 (1, 500, 0, 'N', false), (1, 450, 0, 'N', false), (2, 1900, 0, 'N', false), (3, 4750, 0, 'N', false),
 (4, 25, 0, 'S', false);
)");

    // Orders: cases at 20 and at 25, phones at 950, the gift; sorted by description.
    OpenQuery orders("QListaProdutosVendidos");
    EXPECT_EQ(Texts(orders.query, "descricao"), QStringList({"BRINDE", "CAPA", "CAPA", "CELULAR"}));
    // Cases appear twice because the unit price is part of the grouping: 4 + 1 at 20 and 2 at 25.
    // The totals are those of the order lines, so the phone shows 950 and not the 855 it brings to
    // its sector.
    EXPECT_EQ(orders.Rows({"codproduto", "valorunitario", "totalquantidade", "total"}),
              QStringList({"3.0000|30.0000|1.0000|30.0000", "1.0000|20.0000|5.0000|100.0000",
                           "1.0000|25.0000|2.0000|50.0000", "2.0000|950.0000|1.0000|950.0000"}));

    // Coupons: the phone of coupon 1 once, though it was paid in two rows; coupon 2 (NFC-e);
    // not the invoice, nor the coupon whose payment was reversed.
    OpenQuery coupons("QListaProdutosVendidosCupom");
    // One phone from coupon 1 and two from coupon 2 make 3, at 950 each 2850. Counting coupon 1
    // once per payment row would give 4.
    EXPECT_EQ(coupons.Rows({"codproduto", "totalquantidade", "total"}), QStringList({"2.0000|3.0000|2850.0000"}));
}

TEST(ClosingQueries, PaymentFormsCountEachDocumentOnceUnderTheSalesOwnForm)
{
    ModelFixture program;
    // The rows in each group differ from the counted ones in one point at a time, so a wrong total
    // points to the condition that let a row in.
    program.erp.Exec(R"(
INSERT INTO formapagamento (codformapagamento, descricao) VALUES (1, 'DINHEIRO'), (2, 'CARTÃO');
INSERT INTO cfop (codcfop, codigo) VALUES (1, '5102'), (2, '5929');
INSERT INTO modeloserie (codmodeloserie, modelo) VALUES (1, '55'), (2, '65'), (3, '2D');
-- Invoices: 1 (three items) and 2 count; 3 has an excluded CFOP, 4 was not transmitted,
-- 5 has only an updated item, 6 a situation.
INSERT INTO venda (codvenda, dataemisao, ecf, situacao, codcfop, codformapagamento, codmodeloserie, valortotalnf) VALUES
 (1, '2026-12-21', NULL, NULL, 1, 1, 1, 300), (2, '2026-12-21', NULL, NULL, 1, 2, 1, 100),
 (3, '2026-12-21', NULL, NULL, 2, 1, 1, 999), (4, '2026-12-21', NULL, NULL, 1, 1, 1, 999),
 (5, '2026-12-21', NULL, NULL, 1, 1, 1, 999), (6, '2026-12-21', NULL, 'C', 1, 1, 1, 999);
INSERT INTO nfe (codvenda, status) VALUES (1, 'Transmitida'), (2, 'Transmitida'), (3, 'Transmitida'),
 (4, 'Cancelada'), (5, 'Transmitida'), (6, 'Transmitida');
INSERT INTO produtovenda (codvenda, statusatualizado) VALUES (1, NULL), (1, NULL), (1, NULL), (2, NULL),
 (3, NULL), (4, NULL), (5, 'S'), (6, NULL);
-- Coupons: 10 (2D, paid cash and card, sold as card) and 11 (2D); 12 (65); 13 reversed,
-- 14 has an empty printer name, which the sales count leaves out.
INSERT INTO venda (codvenda, dataemisao, ecf, codcfop, codformapagamento, codmodeloserie, valortotalnf) VALUES
 (10, '2026-12-21', 'ECF-01', 1, 2, 3, 80), (11, '2026-12-21', 'ECF-01', 1, 1, 3, 20),
 (12, '2026-12-21', 'ECF-01', 1, 1, 2, 45), (13, '2026-12-21', 'ECF-01', 1, 1, 3, 999),
 (14, '2026-12-21', '', 1, 1, 3, 5);
INSERT INTO pgtomovimentoecf (codvenda, codformapagamento, estorno, cancelado) VALUES
 (10, 1, 'N', false), (10, 2, 'N', false), (11, 1, 'N', false), (12, 1, 'N', false), (13, 1, 'S', false),
 (14, 1, 'N', false);
)");

    const QStringList columns = {"percentual", "total"};
    // Forms are listed by falling total, and each entry in `rows` belongs to the form at the same
    // place in `descricoes`.
    struct Case {
        const char* query;
        QStringList descricoes;
        QStringList rows;
    } cases[] = {
        {"QFormaPagamentoNFE", {"DINHEIRO", "CARTÃO"}, {"75.0000|300.0000", "25.0000|100.0000"}},
        {"QFormaPagamentoECF", {"CARTÃO", "DINHEIRO"}, {"76.1905|80.0000", "23.8095|25.0000"}},
        {"QFormaPagamentoNFCE", {"DINHEIRO"}, {"100.0000|45.0000"}},
    };
    for (Case& c : cases) {
        SCOPED_TRACE(c.query);
        OpenQuery query(c.query);
        EXPECT_EQ(Texts(query.query, "descricao"), c.descricoes);
        // All three queries return "NFE" here, those for coupons included.
        EXPECT_EQ(Texts(query.query, "tipoinfluencia"), QStringList(c.descricoes.size(), "NFE"));
        // Invoice 1 counts its 300 once despite three items: 300 of 400 is 75 percent. For the 2D
        // coupons, sale 10 goes wholly to card although part was paid in cash, 80 of 105 or
        // 76.1905 percent; cash gets 20 + 5 from sales 11 and 14.
        EXPECT_EQ(query.Rows(columns), c.rows);
    }

    OpenQuery count("QTotaisVendasDias");
    // Sale 14 is missing from this count although its 5,00 is part of the cash total above.
    EXPECT_EQ(count.query.AsInteger("qtdvenda"), 4);
}

TEST(ClosingQueries, RoundingToCentsTakesHalvesToTheEvenCent)
{
    // 0.125 and 0.375 are exact in binary, so they are true halves: one goes down to 0.12 and the
    // other up to 0.38. Rounding halves upwards would give 0.13 for the first.
    const struct {
        double value, expected;
    } cases[] = {{0.125, 0.12}, {0.375, 0.38}, {-0.125, -0.12}, {1030, 1030}, {459.004, 459.0}};
    for (const auto& c : cases)
        EXPECT_DOUBLE_EQ(RoundToCents(c.value), c.expected) << c.value;
}
