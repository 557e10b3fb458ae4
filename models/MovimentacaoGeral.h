#pragma once
#include <QString>

#include <vector>

// The movement summary `QMovimentacaoGeral`: one row per kind of movement of the period, each
// the total of that kind (0 when nothing qualifies), in catalogue order. Columns `totalpedido`
// (the amount), `filtro` (the kind's key), `influencia` (the model's mark: "+", "-" or "*")
// and `nome` (the printed label). Parameters `d1` and `d2`, both days included.
namespace MovimentacaoGeral {

// The row kinds, in catalogue order.
enum class Row {
    OrcamentoA,        // "ORÇAMENTOA": open quotes
    OrcamentoF,        // "ORÇAMENTOF": closed quotes
    PedidosA,          // "PEDIDOSA": open orders
    PedidosF,          // "PEDIDOSF": closed orders
    NFe,               // "NF-e": items of transmitted invoices
    ECF,               // "ECF": fiscal-printer coupons (model "2D")
    NFCE,              // "NFCE": consumer invoices (model "65")
    Recebimento,       // "RECEBIMENTO": receivables received
    Pagamento,         // "PAGAMENTO": payables paid
    EntradaCaixa,      // "ENTRADACAIXA": till openings
    SaidaCaixa,        // "SAIDACAIXA": till withdrawals
    EntradaGerencial,  // "ENTRADA_GERENCIAL": manual cash-book entries
    SaidaGerencial,    // "SAIDA_GERENCIAL": manual cash-book exits
    Cheque,            // "CHEQUE": received cheques cleared
};

enum class Mark { Plus, Minus, None };  // "+", "-", "*"

struct RowUse {
    Row row;
    Mark mark;
};

// What a model states about its summary: its rows (in catalogue order) with their marks, and
// its deviations from the catalogue.
struct Layout {
    std::vector<RowUse> rows;
    // Row "NFCE" is labelled "TOTAL VENDIDO NFCE....:" (one blank, 29 dots) instead of
    // "TOTAL VENDIDO  NFCE....:" (two blanks, 28 dots).
    bool nfceLabelOneBlank = false;
    // Row "NF-e" also leaves out CFOP codes "1949" and "2949".
    bool extendedCfopList = false;
    // Row "NF-e" counts only sales without a fiscal printer (`venda`.`ecf` null), rows "ECF"
    // and "NFCE" only sales with one.
    bool salesByFiscalPrinter = false;
};

// The query text for a model's layout, built from the catalogue's fixed fragments.
QString Sql(const Layout& layout);

}  // namespace MovimentacaoGeral
