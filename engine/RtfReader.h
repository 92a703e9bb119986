// Reads RTF as word processors write it into a rich-text document, for printing.
#pragma once

#include <QByteArray>

class QTextDocument;

class RtfReader {
public:
    /// Content that starts like this is RTF, whatever the file is called.
    static bool isRtf(const QByteArray& content) { return content.startsWith("{\\rtf"); }

    /// Fills the empty document with the text and formatting of rtf. Damaged input (unbalanced
    /// braces, overlong words, stray binary) never fails: what can be read is kept.
    static void read(const QByteArray& rtf, QTextDocument& document);
};
