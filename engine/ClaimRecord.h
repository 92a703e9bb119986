// The lines of a claim file: who holds the print file and how far its hand-over to the spooler got.
#pragma once

#include "platform/FileIdentity.h"

#include <QByteArray>
#include <QDateTime>
#include <QList>
#include <QString>

/// A claim file is a short log, one line per step, appended and synced as the print goes on, so a
/// node that takes over the claim of a dead one knows what the spooler already has:
///   owner <instance>        who holds it (first line; rewritten by a take-over)
///   file <dev> <ino> <size> <mtime ns> <copies>  the version of the file being printed, copies wanted
///   printer <name>          the printer it goes to
///   title <text>            the title its jobs carry in the queue
///   sending <ms since 1970> a copy is being handed over since then (UTC)
///   job <id>                the spooler named that copy's job
///   accepted <id>           the spooler accepted a copy as this job (0: the way named none)
///   failed                  the copy being handed over was not accepted
///   printed                 every copy was accepted
struct ClaimRecord {
    QString owner;
    /// The file version the progress belongs to; progress of another version is worthless.
    FileIdentity file;
    qint32 copies = 0;
    QString printer;
    QString title;
    QList<int> acceptedJobs;
    QDateTime sendingSince;
    int pendingJobId = 0;
    bool printed = false;

    static ClaimRecord parse(const QByteArray& content);
    /// The lines after the owner's, as a take-over copies them under its own owner line.
    QByteArray progressLines() const;

    static QByteArray ownerLine(const QString& owner);
    static QByteArray fileLine(const FileIdentity& file, qint32 copies);
    static QByteArray printerLine(const QString& printer);
    static QByteArray titleLine(const QString& title);
    static QByteArray sendingLine(const QDateTime& since);
    static QByteArray jobLine(int id);
    static QByteArray acceptedLine(int id);
    static QByteArray failedLine();
    static QByteArray printedLine();
};
