// TQHelp: one paragraph of the help file, read afresh for every new key.
#include "support/HelpReader.h"

#include "platform/HelpView.h"

#include <QDir>
#include <QFile>
#include <QStringList>

HelpReader::HelpReader(HelpView& view, QString executablePath)
    : m_view(view), m_executablePath(std::move(executablePath))
{
}

void HelpReader::GetParagraph(const QString& key)
{
    m_paragraph = key;
    // Only a key that was found sets m_lastParagraph, so a missing key reads the file again on
    // every request.
    if (key == m_lastParagraph)
        return;

    const QString path = helpFilePath();
    if (path.isEmpty())
        return;
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly | QIODevice::Text))
        return;

    QChar marker;
    bool firstLine = true;
    bool copying = false;
    QStringList paragraph;
    while (!file.atEnd()) {
        QString line = QString::fromUtf8(file.readLine());
        if (line.endsWith(u'\n'))
            line.chop(1);
        if (firstLine) {
            // An empty first line gives no marker, so no key is ever found.
            marker = line.isEmpty() ? QChar(u'\n') : line.front();
            firstLine = false;
        }
        if (!line.isEmpty() && line.front() == marker) {
            if (copying)
                break;
            // The whole line, marker included, must equal the key: with marker '#', the line
            // "#Copies" is found only by the key "#Copies".
            if (line == key) {
                m_lastParagraph = key;
                copying = true;
            }
        } else if (copying) {
            // Each body line gets a leading space; the next marker line ends the paragraph.
            paragraph.append(u' ' + line);
        }
    }
    // A key found with no body lines still replaces the view's text with an empty list.
    if (copying)
        m_view.setLines(paragraph);
}

QString HelpReader::helpFilePath() const
{
    if (QDir::isAbsolutePath(helpFile))
        return helpFile;
    const qsizetype slash = m_executablePath.lastIndexOf(u'/');
    if (slash < 0)
        return {};
    // The executable's folder with its slash, plus the name: "/usr/bin/prog" and "help.txt" give
    // "/usr/bin/help.txt".
    return m_executablePath.left(slash + 1) + helpFile;
}
