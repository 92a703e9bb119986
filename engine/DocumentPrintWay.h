// Word-type documents: handed to the application registered for them, on the default printer.
#pragma once

#include "engine/PrintWay.h"

class C_Qdocprint;

class DocumentPrintWay : public PrintWay {
public:
    explicit DocumentPrintWay(C_Qdocprint& docprint) : m_docprint(docprint) {}

    /// The print job has made the job's printer the default before this runs.
    bool print(const PrintWayJob& job, QString& message) override;

private:
    C_Qdocprint& m_docprint;
};
