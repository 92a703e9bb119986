// Breaks at the last blank before the limit where there is one, else hard at the limit.
#include "engine/BreakLongLines.h"

namespace {

bool isBlank(QChar c)
{
    return c == u' ' || c == u'\t';
}

/// Appends line broken into pieces of at most columns characters, each followed by a line break
/// except the last.
void appendWrapped(QString& out, QStringView line, qsizetype columns)
{
    while (line.size() > columns) {
        qsizetype end = columns;
        while (end < line.size() && isBlank(line[end]))
            ++end; // blanks hang at the end of the line
        if (end == columns) {
            qsizetype blank = columns - 1;
            while (blank > 0 && !isBlank(line[blank]))
                --blank;
            if (blank > 0)
                end = blank + 1;
        }
        out += line.first(end);
        out += u'\n';
        line = line.sliced(end);
    }
    out += line;
}

} // namespace

QString breakLongLines(const QString& text, qsizetype columns)
{
    columns = qMax<qsizetype>(columns, 1);
    QString out;
    bool broken = false;
    for (qsizetype start = 0;;) {
        qsizetype end = text.indexOf(u'\n', start);
        const bool last = end < 0;
        if (last)
            end = text.size();
        const QStringView line = QStringView(text).sliced(start, end - start);
        if (line.size() > longLine) {
            appendWrapped(out, line, columns);
            broken = true;
        } else {
            out += line;
        }
        if (last)
            break;
        out += u'\n';
        start = end + 1;
    }
    return broken ? out : text;
}
