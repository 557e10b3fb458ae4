#pragma once
#include <QDate>
#include <QString>
#include <QStringList>

class Query;

// What the closing models share of their sales queries: the texts of `QTotal`,
// `QTotaisVendasDias`, `QTotalSetor`, `QListaProdutosVendidos`, `QListaProdutosVendidosCupom`,
// `QFormaPagamentoNFE`, `QFormaPagamentoECF` and `QFormaPagamentoNFCE` (in
// templates/Fechamento/), the CFOP exclusion list, and the reopening of `QTotalSetor`. A model
// whose query of one of these names differs keeps its own text in its own folder. Every text
// has the parameters `d1` and `d2` (the period, both days included); `QTotalSetor` also
// `totalgeral` and `totallucro` (see ReopenTotalSetor).
//
// Each order, sale and item counts once: a sale or item with several qualifying payment,
// item or invoice rows is not summed once per row, and an order's value is shared among its
// items (in proportion to their totals) instead of being added once per item. A share of a
// total that adds up to 0 is null.
//
// The rules that the models' sales and payment texts share are written once, here, and
// reach a text through its placeholders (see Expand).
namespace ClosingQueries {

// The CFOP codes whose sales the figures leave out (30 codes); with `extended` also
// "1949" and "2949".
QStringList CfopExclusionList(bool extended = false);
// The same as a list of SQL text literals: '1200', '2200', ...
QString CfopExclusionSql(bool extended = false);

// `text` with the shared rules in the place of its placeholders:
// - {CFOP_EXCLUIDOS}: CfopExclusionSql(extended);
// - {NFE_TRANSMITIDA}: whether sale `v` is a transmitted NF-e, that is has an `nfe` row whose
//   `status` is "Transmitida"; a test of existence, so that a sale counts once however many
//   such rows it has;
// - {LIQUIDO(paid, change)}: what a payment row took in, the amount `paid` less the change
//   `change` given back; a row without recorded change (null) counts with change 0;
// - {DOCUMENTO_VALIDO}: whether sale `v` of model series `ms` is a valid sales document
//   (templates/Fechamento/DocumentoValido.sql, itself expanded).
QString Expand(QString text, bool extended = false);

// The folder of the shared texts under templates/ (see SharedSql).
inline constexpr const char* Shared = "Fechamento";

// The SQL text of a query under templates/ ("Modelo5/QFormaPagamento.sql"), expanded.
QString Sql(const QString& resource, bool extended = false);

// The shared text of the closing query `name` ("QTotal", "QFormaPagamentoECF", ...).
QString SharedSql(const QString& name);

// Gives a query of one of the shared texts the local sort order its name carries:
// `QListaProdutosVendidos` "descricao", `QTotalSetor` "valortotal Desc", the others none.
void ApplyLocalSort(Query& query);

// Reopens `QTotalSetor` for one day after `QTotal` was reopened: `totalgeral` is
// `totalvenda` rounded to cents, `totallucro` is `totallucro` rounded to cents when it is
// above 0 and otherwise the text "1" (the divisor 1). Rounding takes halves to the even cent.
void ReopenTotalSetor(Query& totalSetor, const Query& total, const QDate& day);

// `value` rounded to two decimals, halves to the even neighbour.
double RoundToCents(double value);

}  // namespace ClosingQueries
