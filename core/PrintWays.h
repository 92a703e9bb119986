// The ways of printing the print job can choose from; raw printing is its own and always there.
#pragma once

class PrintWay;

/// A way left null fails its files with "ERROR printing of this file type is not available yet"
/// and leaves them in their folder.
struct PrintWays {
    PrintWay* text = nullptr;
    /// Word-type documents, handed to the registered application.
    PrintWay* document = nullptr;
    /// PDF through the PDF module, used when direct PDF printing is on and the module is ready.
    PrintWay* directPdf = nullptr;
    /// PDF handed to the PDF application otherwise.
    PrintWay* pdfApplication = nullptr;
    PrintWay* bitmap = nullptr;
};
