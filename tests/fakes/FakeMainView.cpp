/*
 * Fills the main window's state with the captions, colour, visibility, check states, spin box
 * ranges, values and window rectangles of the designed form. Setters change state only when the
 * new value really differs, so the onClick and onChange hooks fire once per real change. Spin box
 * values are clamped to their range before that comparison. Pictures load only from existing
 * files, and new item lists reset their selection.
 */
#include "tests/fakes/FakeMainView.h"

#include <QFileInfo>

#include <algorithm>

FakeMainView::FakeMainView()
{
    // Captions as the form is designed.
    const std::pair<Control, const char*> captions[] = {
        {Control::BNstartStop, "&Start operation"},
        {Control::Panel, "Trelvo inactive"},
        {Control::BNquit, "&Quit"},
        {Control::BNminimize, "&Minimize to tray"},
        {Control::CBshowifprinting, "Show this window when printing"},
        {Control::LBnextcheck, "999"},
        {Control::LBprinting, "File being printed - Please wait !"},
        {Control::TabSheet1, "Basic Setup"},
        {Control::TabSheet2, "Printers / Folders"},
        {Control::TabSheet4, "Advanced Settings"},
        {Control::TabSheet3, "Main Window"},
        {Control::EDbaseDir, "/"},
        {Control::BNchooseDir, "new..."},
        {Control::LBchoose, "Please define the Trelvo base directory first !"},
        {Control::CBminimize, "Start Trelvo minimized to system tray"},
        {Control::BNcheckPrinter, "Check printer access"},
        {Control::LBcheck, "..."},
        {Control::LBdpiX, "000 dpi"},
        {Control::LBdpiY, "000 dpi"},
        {Control::LBwidthdots, "0000 dots"},
        {Control::LBheightdots, "0000 dots"},
        {Control::BNreset, "Reset to printer default"},
        {Control::CBstretch1, "Fit image to page"},
        {Control::CBnever, "Never scale image"},
        {Control::CBlandscape, "Force landscape orientation "},
        {Control::CBportrait, "or ...........portrait orientation"},
        {Control::CBask4copies, "Ask for number of copies"},
        {Control::BNaddPrinter, "&Add/Save settings"},
        {Control::CB1, "Date"},
        {Control::CB2, "Time"},
        {Control::CB3, "File name"},
        {Control::CB4, "only show number of files printed"},
        {Control::CB5, "Printer address"},
        {Control::RBdelete, "...delete the file"},
        {Control::RBmove, "...move the file into the following archive folder"},
        {Control::EDmoveDir, "/tmp"},
        {Control::SBnewFolder, "new..."},
        {Control::CBleaveWordOpen, "Leave doc-printing application open after print"},
        {Control::CBuseAdobe, "Print pdf-files through already installed Adobe application"},
        {Control::CBleaveAcrobatOpen, "Leave application open after print"},
        {Control::CBnoStopOnError, "Keep Trelvo running on file handling errors (default = unchecked)"},
    };
    // Each caption is stored under its control, so a later setText with the designed caption sees
    // no difference and raises no change.
    for (const auto& [control, caption] : captions)
        m_text[control] = QString::fromUtf8(caption);
    // The status panel starts red.
    m_color[Control::Panel] = QColor(255, 0, 0);
    // These controls start hidden, as on the designed form.
    for (Control hidden : {Control::ArrowDown, Control::LBprinting, Control::PNfileinfo, Control::OEMlogo,
                           Control::REdit, Control::LBchoose, Control::PanelFolderSettings})
        m_visible[hidden] = false;
    for (Control checked : {Control::CBshowifprinting, Control::CB1, Control::CB4, Control::RBdelete})
        m_checked[checked] = true;
    // Ranges come before values so later setValue calls clamp; the starting values below go
    // straight into the map, bypassing clamping and the hooks.
    setRange(Control::SEfreq, 1, 9999);
    setRange(Control::SElogMaxSize, 100, 100000);
    setRange(Control::SEborder, 0, 9999);
    setRange(Control::SEcopies, 1, 100);
    setRange(Control::SEwait2autostart, 1, 99);
    m_value[Control::SEfreq] = 10;
    m_value[Control::SElogMaxSize] = 100;
    m_value[Control::SEcopies] = 1;
    m_value[Control::SEwait2autostart] = 10;
    m_geometry[Window::Main] = QRect(307, 335, 779, 556);
    m_geometry[Window::Help] = QRect(0, 0, 321, 554);
    m_geometry[Window::Copies] = QRect(284, 507, 570, 317);
    m_windowVisible[Window::Main] = true;
}

void FakeMainView::setText(Control control, const QString& text)
{
    // Equal text returns early, so writing the same caption twice raises onChange only once.
    if (m_text.value(control) == text)
        return;
    m_text[control] = text;
    if (onChange)
        onChange(control);
}

void FakeMainView::setChecked(Control control, bool checked)
{
    // Only a real state change calls onClick, as a click handler would run only on an actual
    // toggle.
    if (m_checked.value(control) == checked)
        return;
    m_checked[control] = checked;
    if (onClick)
        onClick(control);
}

void FakeMainView::setValue(Control control, int value)
{
    // Clamping happens before the equality test: setting SEcopies to 500 stores 100, and a second
    // call with 500 finds 100 already stored and raises nothing.
    if (m_range.contains(control)) {
        const auto [minimum, maximum] = m_range.value(control);
        value = std::clamp(value, minimum, maximum);
    }
    if (m_value.value(control) == value)
        return;
    m_value[control] = value;
    if (onChange)
        onChange(control);
}

void FakeMainView::setItems(Control list, const QStringList& items)
{
    // New items drop the selection to -1, so an old index never points into the new list.
    m_items[list] = items;
    m_selected[list] = -1;
}

bool FakeMainView::loadPicture(Control image, const QString& path)
{
    // Only an existing regular file is accepted; a missing path or a directory returns false and
    // leaves any earlier picture in place.
    if (!QFileInfo(path).isFile())
        return false;
    m_picture[image] = path;
    return true;
}
