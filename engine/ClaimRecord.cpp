// Reading and writing claim file lines; an unknown or torn line is skipped.
#include "engine/ClaimRecord.h"


// Lines are applied in order and later ones override earlier ones. Example: "sending 1000", "job
// 12", "accepted 12" leaves acceptedJobs [12], sendingSince invalid and pendingJobId 0.
ClaimRecord ClaimRecord::parse(const QByteArray& content)
{
    ClaimRecord record;
    // The final newline yields an empty last element; its empty key matches no branch.
    for (const QByteArray& line : content.split('\n')) {
        const qsizetype blank = line.indexOf(' ');
        const QByteArray key = blank < 0 ? line : line.left(blank);
        const QByteArray value = blank < 0 ? QByteArray() : line.mid(blank + 1);
        if (key == "owner") {
            record.owner = QString::fromUtf8(value);
        } else if (key == "file") {
            const QList<QByteArray> parts = value.split(' ');
            // A file line cut short has fewer than five fields and is ignored, which leaves copies
            // at 0.
            if (parts.size() == 5) {
                // Fields are read in the order fileLine writes them; the leading member is left
                // empty.
                record.file = FileIdentity{{}, parts[0].toULongLong(), parts[1].toULongLong(), parts[2].toLongLong(),
                                           parts[3].toLongLong()};
                record.copies = parts[4].toInt();
            }
        } else if (key == "printer") {
            record.printer = QString::fromUtf8(value);
        } else if (key == "title") {
            record.title = QString::fromUtf8(value);
        } else if (key == "sending") {
            // A new hand-over drops any job id left from an earlier one.
            record.sendingSince = QDateTime::fromMSecsSinceEpoch(value.toLongLong(), Qt::UTC);
            record.pendingJobId = 0;
        } else if (key == "job") {
            record.pendingJobId = value.toInt();
        } else if (key == "accepted") {
            record.acceptedJobs.append(value.toInt());
            // Both accepted and failed close the open hand-over, so neither a sending line nor a
            // job line survives them.
            record.sendingSince = {};
            record.pendingJobId = 0;
        } else if (key == "failed") {
            record.sendingSince = {};
            record.pendingJobId = 0;
        } else if (key == "printed") {
            record.printed = true;
        }
    }
    return record;
}

// Rebuilt from the parsed state rather than copied: finished hand-overs and failed lines collapse
// away, while an open hand-over keeps its sending line and its job line.
QByteArray ClaimRecord::progressLines() const
{
    QByteArray lines;
    // Without a whole file line, the printer and title lines are left out too.
    if (copies > 0)
        lines += fileLine(file, copies) + printerLine(printer) + titleLine(title);
    for (int job : acceptedJobs)
        lines += acceptedLine(job);
    if (sendingSince.isValid()) {
        lines += sendingLine(sendingSince);
        // A job line is written only after a sending line, because parse resets the pending id on
        // every sending line.
        if (pendingJobId > 0)
            lines += jobLine(pendingJobId);
    }
    if (printed)
        lines += printedLine();
    return lines;
}

QByteArray ClaimRecord::ownerLine(const QString& owner)
{
    return "owner " + owner.toUtf8() + '\n';
}

QByteArray ClaimRecord::fileLine(const FileIdentity& file, qint32 copies)
{
    return "file " + QByteArray::number(file.device) + ' ' + QByteArray::number(file.inode) + ' ' +
           QByteArray::number(file.size) + ' ' + QByteArray::number(file.modifiedNs) + ' ' +
           QByteArray::number(copies) + '\n';
}

QByteArray ClaimRecord::printerLine(const QString& printer)
{
    return "printer " + printer.toUtf8() + '\n';
}

QByteArray ClaimRecord::titleLine(const QString& title)
{
    // A line break in a title would end the line early; the spooler shows it as a blank anyway.
    QString oneLine = title;
    oneLine.replace(QLatin1Char('\n'), QLatin1Char(' '));
    return "title " + oneLine.toUtf8() + '\n';
}

QByteArray ClaimRecord::sendingLine(const QDateTime& since)
{
    // Milliseconds since 1970; parse reads them back as UTC.
    return "sending " + QByteArray::number(since.toMSecsSinceEpoch()) + '\n';
}

QByteArray ClaimRecord::jobLine(int id)
{
    return "job " + QByteArray::number(id) + '\n';
}

QByteArray ClaimRecord::acceptedLine(int id)
{
    return "accepted " + QByteArray::number(id) + '\n';
}

QByteArray ClaimRecord::failedLine()
{
    return "failed\n";
}

QByteArray ClaimRecord::printedLine()
{
    return "printed\n";
}
