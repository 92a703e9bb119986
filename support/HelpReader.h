// TQHelp: loads one paragraph of the help file into the help window on request.
#pragma once

#include <QString>

class HelpView;

/// The help file is a text file of lines. The first character of its first line is the paragraph
/// marker; every line starting with it is the key of the paragraph of lines that follows.
class HelpReader {
public:
    /// executablePath: the program's full path; a relative helpFile is looked for beside it.
    HelpReader(HelpView& view, QString executablePath);

    /// Name or path of the help file; an absolute path is used as it is.
    QString helpFile;

    /// Shows the paragraph with exactly this key. Asking again for the key shown costs nothing;
    /// a missing file or key leaves the view as it was.
    void GetParagraph(const QString& key);
    /// The key last asked for.
    QString Paragraph() const { return m_paragraph; }

private:
    QString helpFilePath() const;

    HelpView& m_view;
    QString m_executablePath;
    QString m_paragraph;
    QString m_lastParagraph;
};
