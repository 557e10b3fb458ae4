#include "platform/Clock.h"
#include "report/MemoryDataSet.h"
#include "report/PdfExport.h"
#include "report/Report.h"
#include "tests/report/EngineTesting.h"
#include "tests/support/ModalWatcher.h"

#include <QDir>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using engine_testing::Parse;
using report::MemoryDataSet;
using report::Report;

namespace {

QString Output(const QString& program, const QStringList& arguments)
{
    QProcess process;
    process.start(program, arguments);
    process.waitForFinished(30000);
    EXPECT_EQ(process.exitCode(), 0) << program.toStdString() << " "
                                     << process.readAllStandardError().toStdString();
    return QString::fromUtf8(process.readAllStandardOutput());
}

// The day's closing of model 5 on rows in memory.
class ClosingReport : public ::testing::Test {
protected:
    ClosingReport()
        : report(":/templates/FModelo5/frxReportModelo5.rpt"),
          emitente({"razaosocial", "cnpjcpf", "inscricaoestadualrg"}),
          movimentacao({"totalpedido", "filtro", "influencia", "nome"}),
          formas({"total", "descricao"}),
          produtos({"codproduto", "descricao", "totalquantidade", "total"})
    {
        Clock::SetNow(QDateTime(QDate(2024, 3, 5), QTime(14, 7, 9)));
        emitente.AddRow({"Mercado São João Ltda", "12.345.678/0001-90", "123.456.789"});
        movimentacao.AddRow({1234.5, "PEDIDOSF", "+", "TOTAL PEDIDOS FECHADOS.................:"});
        movimentacao.AddRow({-12.5, "PAGAMENTO", "-", "TOTAL PAGAMENTO DIA........................:"});
        report.SetDataSet("frxDBDEmitente", &emitente);
        report.SetDataSet("frxDBDQMovimentacaoGeral", &movimentacao);
        report.SetDataSet("frxDBDQFormaPagamento", &formas);
        report.SetDataSet("frxDBListaProdutosVendidos", &produtos);
        report.OnGetValue = [](const QString& name, QVariant& value) {
            if (name == "datainicial" || name == "datafinal")
                value = "05/03/2024";
            else if (name == "TOTALBRUTO")
                value = 1234.5;
            else if (name == "TOTALBRUTOSAIDA")
                value = 12.5;
            else if (name == "TOTALGERAL")
                value = 1222.0;
        };
        filter.FileName = "closing.pdf";
        filter.DefaultPath = folder.path();
    }
    ~ClosingReport() override { Clock::SetNow({}); }

    QString Text() { return Output("pdftotext", {"-layout", filter.FilePath(), "-"}); }

    QTemporaryDir folder;
    report::PdfExport filter;
    Report report;
    MemoryDataSet emitente, movimentacao, formas, produtos;
};

// Lines of `text` that contain each of `expected`, in this order.
void ExpectInOrder(const QString& text, const QStringList& expected)
{
    qsizetype at = 0;
    for (const QString& item : expected) {
        const qsizetype found = text.indexOf(item, at);
        EXPECT_GE(found, 0) << "missing or out of order: " << item.toStdString();
        if (found >= 0)
            at = found + item.size();
    }
}

}  // namespace

TEST_F(ClosingReport, PdfReadsBackInOrderAndRunsOverPages)
{
    formas.AddRow({1000.0, "DINHEIRO"});
    formas.AddRow({234.5, "CARTÃO"});
    for (int i = 1; i <= 80; ++i)
        produtos.AddRow({i, QString("PRODUTO %1").arg(i, 3, 10, QChar('0')), i * 0.5, i * 10.25});
    ASSERT_TRUE(report.ExportPdf(filter));

    const QString info = Output("pdfinfo", {filter.FilePath()});
    EXPECT_TRUE(info.contains(QRegularExpression("Pages:\\s+2\\n"))) << info.toStdString();
    EXPECT_TRUE(info.contains(QRegularExpression("Author:\\s+FastReport\\n")));
    EXPECT_TRUE(info.contains(QRegularExpression("Subject:\\s+FastReport PDF export\\n")));
    const QString text = Text();
    ExpectInOrder(text, {"Relatório de Fechamento", "Emitente:", "Mercado São João Ltda",
                         "CNPJ/CPF:", "12.345.678/0001-90", "Inscrição Estadual:", "123.456.789",
                         "Data Inicial:", "05/03/2024", "Data Final:", "05/03/2024",
                         "Movimentação do Dia", "Valor",
                         "TOTAL PEDIDOS FECHADOS", "+", "R$ 1.234,50",
                         "TOTAL PAGAMENTO DIA", "-", "-R$ 12,50",
                         "Forma Pagamento", "DINHEIRO", "R$ 1.000,00", "CARTÃO", "R$ 234,50",
                         "TOTAL GERAL BRUTO ENTRADAS", "R$ 1.234,50",
                         "TOTAL GERAL BRUTO SAIDAS", "R$ 12,50",
                         "TOTAL GERAL LIQUIDO", "R$ 1.222,00",
                         "PRODUTOS MOVIMENTADOS", "Código", "Descrição", "QTD. Total", "R$ Total",
                         "1", "PRODUTO 001", "0,5", "R$ 10,25",
                         "Emitido:", "05/03/2024", "As:", "14:07:09",
                         "PRODUTO 080", "40", "R$ 820,00", "Emitido:"});
    EXPECT_EQ(text.count("Emitido:"), 2);
    EXPECT_EQ(text.count("PRODUTOS MOVIMENTADOS"), 1);
}

// A day without receipts still gets its totals lines, without the list's heading.
TEST_F(ClosingReport, TotalsLinesPrintWithoutPaymentRows)
{
    ASSERT_TRUE(report.ExportPdf(filter));
    const QString text = Text();
    EXPECT_FALSE(text.contains("Forma Pagamento"));
    EXPECT_FALSE(text.contains("PRODUTOS MOVIMENTADOS"));
    ExpectInOrder(text, {"TOTAL GERAL BRUTO ENTRADAS", "R$ 1.234,50", "TOTAL GERAL LIQUIDO",
                         "R$ 1.222,00", "Emitido:"});
}

// A report that prints nothing still exports one page with its title; a preparation error
// is shown and the file still holds what was prepared; an export into a missing folder is
// shown and writes nothing.
TEST(ReportExport, AlwaysAValidFileOrAnErrorInTheEngineBox)
{
    QTemporaryDir folder;
    report::PdfExport filter;
    filter.DefaultPath = folder.path();
    Report report(Parse(R"(
report print-if-empty=no
band title Title height=10
  memo T at=0,0 size=90x5 | Parcelas em aberto
band master Rows height=5 binding=rows
  memo R at=0,0 size=90x5 | [rows.name] [10 / rows.value]
band pagefooter PF height=5
  memo P at=0,0 size=90x5 align=right | [Page#]
)"));
    MemoryDataSet rows({"name", "value"});
    report.SetDataSet("rows", &rows);
    ModalWatcher watcher;

    filter.FileName = "empty.pdf";
    EXPECT_TRUE(report.ExportPdf(filter));
    EXPECT_TRUE(Output("pdfinfo", {filter.FilePath()}).contains(QRegularExpression("Pages:\\s+1\\n")));
    EXPECT_EQ(Output("pdftotext", {filter.FilePath(), "-"}).simplified(), "Parcelas em aberto 1");

    rows.AddRow({"first", 4.0});
    rows.AddRow({"second", 0.0});
    filter.FileName = "failed.pdf";
    EXPECT_FALSE(report.ExportPdf(filter));
    EXPECT_EQ(watcher.messages, QStringList{"R: Division by zero"});
    EXPECT_EQ(Output("pdftotext", {filter.FilePath(), "-"}).simplified(), "Parcelas em aberto first 2,5");

    watcher.messages.clear();
    filter.DefaultPath = folder.filePath("missing");
    filter.FileName = "none.pdf";
    EXPECT_FALSE(report.ExportPdf(filter));
    ASSERT_EQ(watcher.messages.size(), 1);
    EXPECT_TRUE(watcher.messages[0].contains(filter.FilePath())) << watcher.messages[0].toStdString();
    EXPECT_FALSE(QFile::exists(filter.FilePath()));
}
