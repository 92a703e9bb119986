// The main window's controls and tabs: one table pairs each control's name in the code with its
// widget's objectName, which the form and the widget tests look it up by.
#pragma once

#include <QLatin1StringView>
#include <QString>

#include <array>

// Setting controls (check boxes, radio buttons, edits, spin fields) are named after the setting they
// hold; the others after what they show plus their kind (Button, Label, List, Panel, Picture, Tab).
// clang-format off
#define TRELVO_CONTROLS(X) \
    /* Main Window tab */ \
    X(StartStopButton, BNstartStop) \
    X(StatePanel, Panel) \
    X(QuitButton, BNquit) \
    X(MinimizeButton, BNminimize) \
    X(ShowWhenPrinting, CBshowifprinting) \
    X(NextCheckLabel, LBnextcheck) \
    X(MainFolderList, LBfolders2) \
    X(MainPrinterList, LBprinters2) \
    X(DefaultPrinterLabel, LBdefaultPrinter) \
    X(PrintingArrow, ArrowDown) \
    X(PrintingLabel, LBprinting) \
    X(FileInfoPanel, PNfileinfo) \
    X(FileNameLabel, LBfilename) \
    X(DeletedLabel, LBdeleted) \
    X(ReportList, Quittungen) \
    X(StatusBar, StatusBar1) \
    X(LogoPicture, OEMlogo) \
    X(TextPrintView, REdit) \
    /* tabs, in the page control's order */ \
    X(BasicSetupTab, TabSheet1) \
    X(PrintersTab, TabSheet2) \
    X(AdvancedTab, TabSheet4) \
    X(MainTab, TabSheet3) \
    /* Basic Setup */ \
    X(BaseDirectory, EDbaseDir) \
    X(ChooseBaseDirectoryButton, BNchooseDir) \
    X(ChooseBaseDirectoryLabel, LBchoose) \
    X(Frequency, SEfreq) \
    X(StartMinimized, CBminimize) \
    X(PrinciplePicture, Image7) \
    /* Printers / Folders */ \
    X(PrinterList, LBprinters) \
    X(FolderList, LBfolders) \
    X(FolderSettingsPanel, PanelFolderSettings) \
    X(PrinterPath, EDprinterPath) \
    X(CheckPrinterButton, BNcheckPrinter) \
    X(CheckResultLabel, LBcheck) \
    X(DpiXLabel, LBdpiX) \
    X(DpiYLabel, LBdpiY) \
    X(PageWidthMm, EDwidthmm) \
    X(PageHeightMm, EDheightmm) \
    X(PageWidthDotsLabel, LBwidthdots) \
    X(PageHeightDotsLabel, LBheightdots) \
    X(ResetPageButton, BNreset) \
    X(FitToPage, CBstretch1) \
    X(NeverScale, CBnever) \
    X(ForceLandscape, CBlandscape) \
    X(ForcePortrait, CBportrait) \
    X(Border, SEborder) \
    X(StartCodes, EDstart) \
    X(StopCodes, EDstop) \
    X(Copies, SEcopies) \
    X(AskForCopies, CBask4copies) \
    X(FollowJob, CBfollowJob) \
    X(CopiesAutoStartSeconds, SEwait2autostart) \
    X(PrinterFolder, EDprinterDir) \
    X(SavePrinterButton, BNaddPrinter) \
    /* Advanced Settings */ \
    X(LogDate, CB1) \
    X(LogTime, CB2) \
    X(LogFileName, CB3) \
    X(LogFileCount, CB4) \
    X(LogPrinterName, CB5) \
    X(LogMaxSize, SElogMaxSize) \
    X(DeleteAfterPrint, RBdelete) \
    X(MoveAfterPrint, RBmove) \
    X(ArchiveFolder, EDmoveDir) \
    X(ChooseArchiveFolderButton, SBnewFolder) \
    X(LeaveDocumentApplicationOpen, CBleaveWordOpen) \
    X(UsePdfApplication, CBuseAdobe) \
    X(LeavePdfApplicationOpen, CBleaveAcrobatOpen) \
    X(NoStopOnError, CBnoStopOnError)
// clang-format on

#define TRELVO_CONTROL_ENUM(name, objectName) name,
enum class Control { TRELVO_CONTROLS(TRELVO_CONTROL_ENUM) };
#undef TRELVO_CONTROL_ENUM

/// The widget's objectName of a control, e.g. "BNstartStop" for StartStopButton.
inline QString controlName(Control control)
{
#define TRELVO_CONTROL_NAME(name, objectName) QLatin1StringView(#objectName),
    static constexpr std::array names{TRELVO_CONTROLS(TRELVO_CONTROL_NAME)};
#undef TRELVO_CONTROL_NAME
    return QString(names[static_cast<std::size_t>(control)]);
}

/// Every control, in declaration order.
inline constexpr auto allControls()
{
#define TRELVO_CONTROL_VALUE(name, objectName) Control::name,
    return std::array{TRELVO_CONTROLS(TRELVO_CONTROL_VALUE)};
#undef TRELVO_CONTROL_VALUE
}
