#pragma once
#include "models/ReportModel.h"
#include "report/PdfExport.h"
#include "report/Report.h"

// Report model 3: the day's closing "Relatório de Fechamento" of a shop that sells through
// orders: the movement summary without quotes and fiscal documents, the closed orders'
// takings per payment method with the totals lines, every closed order with its items, and
// the receivables settled on the day by client. Created on first use, not at start.
class TFModelo3 : public ReportModel {
    Q_OBJECT
public:
    explicit TFModelo3(QObject* owner = nullptr);
    ~TFModelo3() override;

    Query QMovimentacaoGeral;
    const DataSetBinding frxDBDQMovimentacaoGeral{"frxDBDQMovimentacaoGeral", QMovimentacaoGeral};
    // Closed orders' takings per payment method: `total`, `descricao`; largest first.
    Query QFormaPagamentoPedido;
    const DataSetBinding frxDBDQFormaPagamentoPedido{"frxDBDQFormaPagamentoPedido", QFormaPagamentoPedido};
    // The day's closed orders with seller `nome`, client `razaosocialnome` and payment method
    // `descricao`, by the time they were placed.
    Query QListaVendasPedidos;
    const DataSetBinding frxDBDQListaVendasPedidos{"frxDBDQListaVendasPedidos", QListaVendasPedidos};
    // The items of those orders (`codpedidovenda`, product `descricao`, ...), by `sequencia`.
    Query QListaProdutoPedidoVenda;
    const DataSetBinding frxDBDQListaProdutoPedidoVenda{"frxDBDQListaProdutoPedidoVenda",
                                                        QListaProdutoPedidoVenda};
    // Receivables settled on the day (`d1`), by client code, then amount received.
    Query QListaContasRecebidas;
    const DataSetBinding frxDBDQListaContasRecebidas{"frxDBDQListaContasRecebidas", QListaContasRecebidas};

    report::PdfExport frxPDFExport3;
    report::Report frxReportModelo3;

    // Reopens the queries for today and computes the totals.
    void MontandoRelatorioModelo3();
    // The report's value callback: the common names of the closing reports.
    void frxReportModelo3GetValue(const QString& VarName, QVariant& Value);
};

extern TFModelo3* FModelo3;
