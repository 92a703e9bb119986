/*
 * Makes PDF inputs for tests. Pages are drawn with QPainter into a QPdfWriter. Encrypted copies
 * come from running the external qpdf tool. Damaged copies come from cutting a file short in
 * place.
 */
#include "tests/fakes/TestPdf.h"

#include <QFile>
#include <QPainter>
#include <QPdfWriter>
#include <QProcess>

namespace {
// Waits at most 60 s; a program that cannot start, times out, crashes or exits non-zero all give
// false.
bool run(const QString& program, const QStringList& arguments)
{
    QProcess process;
    process.start(program, arguments);
    return process.waitForFinished(60000) && process.exitStatus() == QProcess::NormalExit &&
           process.exitCode() == 0;
}
} // namespace

bool TestPdf::write(const QString& path, int pageCount, const QPageSize& pageSize,
                    QPageLayout::Orientation orientation)
{
    QPdfWriter writer(path);
    // At 72 dpi one pixel is one PDF point, so the full page rectangle in pixels matches the page
    // size in points.
    writer.setResolution(72);
    writer.setPageLayout(QPageLayout(pageSize, orientation, QMarginsF()));
    QPainter painter;
    if (!painter.begin(&writer))
        return false;
    const QRect page = writer.pageLayout().fullRectPixels(writer.resolution());
    for (int number = 1; number <= pageCount; ++number) {
        // The first page exists once the painter begins, so a new page is only started before the
        // second and later pages.
        if (number > 1 && !writer.newPage())
            return false;
        // Shrinking by one pixel keeps the right and bottom lines of the frame on the page.
        painter.drawRect(page.adjusted(0, 0, -1, -1));
        painter.drawText(page, Qt::AlignCenter, QStringLiteral("Page %1").arg(number));
    }
    return painter.end();
}

bool TestPdf::encrypt(const QString& source, const QString& target, const QString& userPassword)
{
    // Only the user password comes from the caller; the owner password is fixed, and 256 is the
    // key length in bits.
    return run(QStringLiteral("qpdf"), {QStringLiteral("--encrypt"), userPassword, QStringLiteral("owner-secret"),
                                        QStringLiteral("256"), QStringLiteral("--"), source, target});
}

bool TestPdf::truncate(const QString& path, double keptFraction)
{
    QFile file(path);
    // The new size is rounded down, e.g. 1000 bytes kept at 0.5 leaves 500.
    return file.resize(static_cast<qint64>(static_cast<double>(file.size()) * keptFraction));
}
