// The main window's controls in memory; setting one raises what the window would raise.
#include "platform/headless/HeadlessMainView.h"

#include "platform/MainViewEvents.h"

#include <QFileInfo>

#include <algorithm>

// Fills the controls' maps straight away rather than through the setters, so building the view
// raises no click or change events. Any control not listed here reads as visible, enabled,
// unchecked, zero and empty, by the maps' defaults.
HeadlessMainView::HeadlessMainView()
{
    // Captions as the form is designed.
    const std::pair<Control, const char*> captions[] = {
        {Control::StartStopButton, "&Start operation"},
        {Control::StatePanel, "Trelvo inactive"},
        {Control::QuitButton, "&Quit"},
        {Control::MinimizeButton, "&Minimize to tray"},
        {Control::ShowWhenPrinting, "Show this window when printing"},
        {Control::NextCheckLabel, "999"},
        {Control::PrintingLabel, "File being printed - Please wait !"},
        {Control::BasicSetupTab, "Basic Setup"},
        {Control::PrintersTab, "Printers / Folders"},
        {Control::AdvancedTab, "Advanced Settings"},
        {Control::MainTab, "Main Window"},
        {Control::BaseDirectory, "/"},
        {Control::ChooseBaseDirectoryButton, "new..."},
        {Control::ChooseBaseDirectoryLabel, "Please define the Trelvo base directory first !"},
        {Control::StartMinimized, "Start Trelvo minimized to system tray"},
        {Control::CheckPrinterButton, "Check printer access"},
        {Control::CheckResultLabel, "..."},
        {Control::DpiXLabel, "000 dpi"},
        {Control::DpiYLabel, "000 dpi"},
        {Control::PageWidthDotsLabel, "0000 dots"},
        {Control::PageHeightDotsLabel, "0000 dots"},
        {Control::ResetPageButton, "Reset to printer default"},
        {Control::FitToPage, "Fit image to page"},
        {Control::NeverScale, "Never scale image"},
        {Control::ForceLandscape, "Force landscape orientation "},
        {Control::ForcePortrait, "or ...........portrait orientation"},
        {Control::AskForCopies, "Ask for number of copies"},
        {Control::FollowJob, "Keep file until printer finished"},
        {Control::SavePrinterButton, "&Add/Save settings"},
        {Control::LogDate, "Date"},
        {Control::LogTime, "Time"},
        {Control::LogFileName, "File name"},
        {Control::LogFileCount, "only show number of files printed"},
        {Control::LogPrinterName, "Printer address"},
        {Control::DeleteAfterPrint, "...delete the file"},
        {Control::MoveAfterPrint, "...move the file into the following archive folder"},
        {Control::ArchiveFolder, "/tmp"},
        {Control::ChooseArchiveFolderButton, "new..."},
        {Control::LeaveDocumentApplicationOpen, "Leave doc-printing application open after print"},
        {Control::UsePdfApplication, "Print pdf-files through already installed Adobe application"},
        {Control::LeavePdfApplicationOpen, "Leave application open after print"},
        {Control::NoStopOnError, "Keep Trelvo running on file handling errors (default = unchecked)"},
    };
    // Captions go straight into the map, so setText's equality check later compares against these
    // designed texts.
    for (const auto& [control, caption] : captions)
        m_text[control] = QString::fromUtf8(caption);
    m_color[Control::StatePanel] = QColor(255, 0, 0);
    // Only these controls start hidden, since isVisible answers true for any control it holds no
    // entry for.
    for (Control hidden :
         {Control::PrintingArrow, Control::PrintingLabel, Control::FileInfoPanel, Control::LogoPicture,
          Control::TextPrintView, Control::ChooseBaseDirectoryLabel, Control::FolderSettingsPanel})
        m_visible[hidden] = false;
    for (Control checked :
         {Control::ShowWhenPrinting, Control::LogDate, Control::LogFileCount, Control::DeleteAfterPrint})
        m_checked[checked] = true;
    // Ranges are set before any value so that setValue clamps from the start; e.g.
    // setValue(Control::Copies, 250) stores 100. Border has a range but no start value, so it
    // reads 0.
    setRange(Control::Frequency, 1, 9999);
    setRange(Control::LogMaxSize, 100, 100000);
    setRange(Control::Border, 0, 9999);
    setRange(Control::Copies, 1, 100);
    setRange(Control::CopiesAutoStartSeconds, 1, 99);
    m_value[Control::Frequency] = 10;
    m_value[Control::LogMaxSize] = 100;
    m_value[Control::Copies] = 1;
    m_value[Control::CopiesAutoStartSeconds] = 10;
    // Only the main window starts visible; the help and copies windows keep their geometry while
    // hidden.
    m_geometry[Window::Main] = QRect(307, 335, 779, 556);
    m_geometry[Window::Help] = QRect(0, 0, 321, 554);
    m_geometry[Window::Copies] = QRect(284, 507, 570, 317);
    m_windowVisible[Window::Main] = true;
    // The interval is set here, but the timer runs only once setTimerEnabled(true) starts it.
    m_timer.setInterval(1000);
    // A tick reaches the logic only after setEvents has named a receiver; ticks before that are
    // dropped.
    QObject::connect(&m_timer, &QTimer::timeout, &m_timer, [this] {
        if (m_events)
            m_events->timerTick();
    });
}

void HeadlessMainView::setText(Control control, const QString& text)
{
    // Text that is already set raises nothing, so the change event fires once per real change, as
    // the window's would.
    if (m_text.value(control) == text)
        return;
    m_text[control] = text;
    raiseChanged(control);
}

void HeadlessMainView::setChecked(Control control, bool checked)
{
    // A control never set reads unchecked, so setChecked(control, false) on it raises no click.
    if (m_checked.value(control) == checked)
        return;
    m_checked[control] = checked;
    // As in the window, a change of state made by the program raises the click handler, not just a
    // change event.
    raiseClicked(control);
}

void HeadlessMainView::setValue(Control control, int value)
{
    // Clamping comes before the comparison, so setting 250 on a Copies field already at 100 raises
    // nothing. Fields without a range keep any value.
    if (m_range.contains(control)) {
        const auto [minimum, maximum] = m_range.value(control);
        value = std::clamp(value, minimum, maximum);
    }
    if (m_value.value(control) == value)
        return;
    m_value[control] = value;
    raiseChanged(control);
}

void HeadlessMainView::setItems(Control list, const QStringList& items)
{
    m_items[list] = items;
    // New items drop the selection to -1, and no event is raised for either change.
    m_selected[list] = -1;
}

bool HeadlessMainView::loadPicture(Control image, const QString& path)
{
    // Only checks that a regular file exists at path; its contents are never read, so a file that
    // is not a picture still counts as loaded.
    if (!QFileInfo(path).isFile())
        return false;
    m_picture[image] = path;
    return true;
}

void HeadlessMainView::setTimerEnabled(bool enabled)
{
    if (enabled)
        m_timer.start();
    else
        m_timer.stop();
}

void HeadlessMainView::terminateApplication()
{
    // The flag is set first, so terminateRequested reports the request even when no onTerminate is
    // installed.
    m_terminateRequested = true;
    if (onTerminate)
        onTerminate();
}

// Virtual so that a derived view can intercept the click; without a receiver it does nothing.
void HeadlessMainView::raiseClicked(Control control)
{
    if (m_events)
        m_events->clicked(control);
}

void HeadlessMainView::raiseChanged(Control control)
{
    if (m_events)
        m_events->changed(control);
}
