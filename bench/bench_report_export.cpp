// Prepares and exports a list report of 100,000 rows held in memory (about 2,000 pages) and
// prints rows per second, pages per second and peak memory.
//   bench_report_export [rows] [output folder]
#include "report/MemoryDataSet.h"
#include "report/PdfExport.h"
#include "report/Report.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QProcess>

#include <sys/resource.h>

#include <cstdio>

namespace {

const char* const kTemplate = R"(
page width=210 height=297 margins=5
band title Title height=12
  memo T at=0,0 size=200x8 font=14 bold align=center | Relatório de Vendas
band header Head height=6
  memo H1 at=0,0 size=20x5 bold | Código
  memo H2 at=20,0 size=90x5 bold | Descrição
  memo H3 at=110,0 size=25x5 bold align=right | Qtde
  memo H4 at=135,0 size=35x5 bold align=right | Valor
  memo H5 at=170,0 size=30x5 bold align=right | Data
band master Rows height=5.5 binding=rows
  memo C at=0,0 size=20x5 | [rows.codproduto]
  memo D at=20,0 size=90x5 | [rows.descricao]
  memo Q at=110,0 size=25x5 align=right format=%2.2n | [rows.quantidade]
  memo V at=135,0 size=35x5 align=right format=%2.2m | [rows.valor]
  memo W at=170,0 size=30x5 align=right | [rows.data]
band footer Foot height=6
  memo S at=135,0 size=35x5 bold align=right format=%2.2m | [SUM(rows.valor)]
band pagefooter PF height=6
  memo P at=0,1 size=200x5 align=center | [Page#]
)";

long PeakKb()
{
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return usage.ru_maxrss;
}

}  // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    const int rowCount = argc > 1 ? std::atoi(argv[1]) : 100000;
    const QString folder = argc > 2 ? QString(argv[2]) : QDir::tempPath();

    report::MemoryDataSet rows({"codproduto", "descricao", "quantidade", "valor", "data"});
    for (int i = 0; i < rowCount; ++i)
        rows.AddRow({i + 1, QString("PRODUTO %1 DESCRIÇÃO DE TESTE").arg(i % 5000),
                     (i % 37) * 0.75, (i % 1000) * 3.17 - 500, QDate(2024, 3, 1).addDays(i % 30)});
    const long rowsKb = PeakKb();

    report::Report report(report::Template::Parse(kTemplate, "bench.rpt"));
    report.SetDataSet("rows", &rows);
    report::PdfExport filter;
    filter.FileName = "bench_report_export.pdf";
    filter.DefaultPath = folder;

    QElapsedTimer timer;
    timer.start();
    const bool ok = report.ExportPdf(filter);
    const double seconds = timer.nsecsElapsed() / 1e9;

    QProcess info;
    info.start("pdfinfo", {filter.FilePath()});
    info.waitForFinished();
    const QString pagesLine =
        QString::fromUtf8(info.readAllStandardOutput()).split('\n').filter("Pages:").value(0);
    const int pages = pagesLine.section(':', 1).trimmed().toInt();

    std::printf("export %s: %d rows, %d pages in %.3f s\n", ok ? "ok" : "FAILED", rowCount, pages, seconds);
    std::printf("rows/s %.0f  pages/s %.0f\n", rowCount / seconds, pages / seconds);
    std::printf("peak memory %ld KB (with the rows alone %ld KB)\n", PeakKb(), rowsKb);
    return ok ? 0 : 1;
}
