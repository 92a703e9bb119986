// Word-type documents: handed to the application registered for them, on the default printer.
#pragma once

#include "core/PrintWay.h"

class DocumentHandOff;

class DocumentPrintWay : public PrintWay {
public:
    explicit DocumentPrintWay(DocumentHandOff& docprint) : m_docprint(docprint) {}

    /// The print job has made the job's printer the default before this runs.
    bool print(const PrintWayJob& job, QString& message) override;

private:
    DocumentHandOff& m_docprint;
};
