// The scan cycle with all it prints and reports through, built alike for the window run and the run
// without a window: the ways of printing that need no desktop, exactly-once printing, the conditions
// that need a person and the health watch.
#pragma once

#include "app/AlertCommand.h"
#include "app/ConditionReports.h"
#include "app/HealthWatch.h"
#include "app/ScanCycle.h"
#include "app/StatusFile.h"
#include "app/start/ExactlyOnceParts.h"
#include "config/HealthSettings.h"
#include "engine/BitmapPrinting.h"
#include "engine/ConditionBoard.h"
#include "engine/ConditionMonitor.h"
#include "engine/DirectPdfPrinting.h"
#include "engine/PdfModule.h"
#include "engine/PrintJob.h"
#include "engine/TextPrinting.h"
#include "platform/linux/CupsQueueStates.h"
#include "platform/linux/DetachedProgramStarter.h"

#include <vector>

class ConditionListener;
class CopiesQuery;
class FileSystem;
class GraphicPrinter;
class Kernel;
class MainView;
class MessagePump;
class OperationDisplay;
class PdfLibraryLoader;
class PrintWay;
class SettingsStore;
class Spooler;

struct ScanParts {
    /// What differs between the runs: how copies are asked for, the hand-offs to other applications,
    /// and where conditions are shown besides the log and the alert command.
    struct RunParts {
        CopiesQuery& copies;
        PrintWay& document;
        PrintWay& pdfApplication;
        std::vector<ConditionListener*> conditionListeners;
    };

    ScanParts(Kernel& kernel, MainView& view, SettingsStore& store, Spooler& spooler, GraphicPrinter& printer,
              FileSystem& files, MessagePump& pump, Clock& clock, PdfLibraryLoader& pdfLoader,
              OperationDisplay& display, RunParts run);

    PdfModule pdfModule;
    TextPrinting textPrinting;
    BitmapPrinting bitmapPrinting;
    DirectPdfPrinting directPdfPrinting;
    HealthSettings healthSettings;
    ConditionReports conditionReports;
    DetachedProgramStarter programs;
    AlertCommand alertCommand;
    ConditionMonitor conditions;
    ExactlyOnceParts exactlyOnce;
    ConditionBoard fileConditions;
    PrintJob printJob;
    CupsQueueStates queueStates;
    StatusFile statusFile;
    HealthWatch health;
    ScanCycle cycle;
};
