#include "tests/fakes/TestPdf.h"

#include <QFile>
#include <QPainter>
#include <QPdfWriter>
#include <QProcess>
#include <QRegularExpression>

namespace {
bool run(const QString& program, const QStringList& arguments, QByteArray* output = nullptr)
{
    QProcess process;
    process.start(program, arguments);
    if (!process.waitForFinished(60000) || process.exitStatus() != QProcess::NormalExit)
        return false;
    if (output)
        *output = process.readAllStandardOutput();
    return process.exitCode() == 0;
}
} // namespace

bool TestPdf::write(const QString& path, int pageCount, const QPageSize& pageSize,
                    QPageLayout::Orientation orientation)
{
    QPdfWriter writer(path);
    writer.setResolution(72);
    writer.setPageLayout(QPageLayout(pageSize, orientation, QMarginsF()));
    QPainter painter;
    if (!painter.begin(&writer))
        return false;
    const QRect page = writer.pageLayout().fullRectPixels(writer.resolution());
    for (int number = 1; number <= pageCount; ++number) {
        if (number > 1 && !writer.newPage())
            return false;
        painter.drawRect(page.adjusted(0, 0, -1, -1));
        painter.drawText(page, Qt::AlignCenter, QStringLiteral("Page %1").arg(number));
    }
    return painter.end();
}

bool TestPdf::encrypt(const QString& source, const QString& target, const QString& userPassword)
{
    return run(QStringLiteral("qpdf"), {QStringLiteral("--encrypt"), userPassword, QStringLiteral("owner-secret"),
                                        QStringLiteral("256"), QStringLiteral("--"), source, target});
}

bool TestPdf::truncate(const QString& path, double keptFraction)
{
    QFile file(path);
    return file.resize(static_cast<qint64>(static_cast<double>(file.size()) * keptFraction));
}

int TestPdf::pageCount(const QString& path)
{
    QByteArray info;
    if (!run(QStringLiteral("pdfinfo"), {path}, &info))
        return -1;
    const QRegularExpressionMatch pages =
        QRegularExpression(QStringLiteral("^Pages:\\s+(\\d+)"), QRegularExpression::MultilineOption)
            .match(QString::fromUtf8(info));
    return pages.hasMatch() ? pages.captured(1).toInt() : -1;
}
