// The job-name attribute for a title: IPP names are at most 255 octets.
#pragma once

#include <QByteArray>
#include <QString>

/// The title in UTF-8, cut to 255 octets without splitting a character.
QByteArray ippJobName(const QString& title);
