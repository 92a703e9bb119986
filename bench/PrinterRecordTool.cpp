// Writes a print file folder's printer record for the benchmarks that run the real program:
//   bench_printer_record START_DIR FOLDER PRINTER
#include "core/PrinterConfig.h"
#include "engine/PrinterConfigWriter.h"

#include <QCoreApplication>
#include <QStringList>

#include <cstdio>

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    const QStringList args = app.arguments();
    if (args.size() != 4) {
        std::fprintf(stderr, "usage: %s START_DIR FOLDER PRINTER\n", argv[0]);
        return 2;
    }
    PrinterConfig config;
    config.printerName = args.at(3);
    config.copies = 1;
    QString error;
    if (!PrinterConfigWriter::write(args.at(1) + u'/', args.at(2), config, error)) {
        std::fprintf(stderr, "%s\n", qPrintable(error));
        return 1;
    }
    return 0;
}
