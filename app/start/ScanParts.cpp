// Members are built in their declared order, each from the ones before it.
#include "app/start/ScanParts.h"

#include "core/Kernel.h"
#include "core/PrintWays.h"

namespace {

/// The log first and the alert command last, the run's own displays between.
std::vector<ConditionListener*> listenersAround(ConditionListener& first, std::vector<ConditionListener*> middle,
                                                ConditionListener& last)
{
    // For example, a middle of {problems, notifications} gives {conditionReports, problems,
    // notifications, alertCommand}, while the headless run passes {} and gets {conditionReports,
    // alertCommand}; middle is taken by value, so the vector moved in is reused.
    middle.insert(middle.begin(), &first);
    middle.push_back(&last);
    return middle;
}

} // namespace

// Initialisers run in the order the members are declared in the header, not in the order written
// here; for example directPdfPrinting uses pdfModule and printJob uses exactlyOnce.ledger, so
// reordering the declarations would hand out references to members not yet built.
ScanParts::ScanParts(Kernel& kernel, MainView& view, SettingsStore& store, Spooler& spooler, GraphicPrinter& printer,
                     FileSystem& files, MessagePump& pump, Clock& clock, PdfLibraryLoader& pdfLoader,
                     OperationDisplay& display, RunParts run)
    : pdfModule(kernel, pdfLoader),
      textPrinting(printer, view, clock),
      bitmapPrinting(printer, pump),
      directPdfPrinting(pdfModule),
      healthSettings(store),
      conditionReports([&kernel](const QString& text) { kernel.report(text); }),
      alertCommand(healthSettings, programs, [&kernel](const QString& text) { kernel.report(text); }),
      conditions(clock, listenersAround(conditionReports, std::move(run.conditionListeners), alertCommand)),
      exactlyOnce(kernel.startDirectory, clock, spooler),
      fileConditions(conditions, [&kernel](const QString& text) { kernel.report(text, 0); }),
      printJob(files, spooler, printer, view, pump, clock, run.copies,
               PrintWays{&textPrinting, &run.document, &directPdfPrinting, &run.pdfApplication, &bitmapPrinting},
               display, exactlyOnce.ledger, fileConditions),
      statusFile(kernel.startDirectory + QStringLiteral("Trelvo.prom")),
      health(conditions, queueStates, healthSettings, clock, statusFile),
      cycle(kernel, view, files, spooler, printJob, run.copies, clock, pump, health, display)
{
    // Runs in the body, after every member has been built.
    healthSettings.writeAbsentDefaults();
}
