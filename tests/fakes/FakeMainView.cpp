#include "tests/fakes/FakeMainView.h"

#include <QFileInfo>

#include <algorithm>

FakeMainView::FakeMainView()
{
    m_text[Control::BNstartStop] = QStringLiteral("&Start operation");
    m_text[Control::LBnextcheck] = QStringLiteral("999");
    m_text[Control::EDbaseDir] = QStringLiteral("/");
    m_text[Control::EDmoveDir] = QStringLiteral("/tmp");
    m_text[Control::LBchoose] = QStringLiteral("Please define the Trelvo base directory first !");
    m_text[Control::LBcheck] = QStringLiteral("...");
    m_text[Control::TabSheet1] = QStringLiteral("Basic Setup");
    m_text[Control::TabSheet2] = QStringLiteral("Printers / Folders");
    m_text[Control::TabSheet4] = QStringLiteral("Advanced Settings");
    m_text[Control::TabSheet3] = QStringLiteral("Main Window");
    for (Control hidden : {Control::ArrowDown, Control::LBprinting, Control::PNfileinfo, Control::OEMlogo,
                           Control::REdit, Control::LBchoose, Control::PanelFolderSettings})
        m_visible[hidden] = false;
    for (Control checked : {Control::CBshowifprinting, Control::CB1, Control::CB4, Control::RBdelete})
        m_checked[checked] = true;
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
    m_geometry[Window::Help] = QRect(0, 0, 300, 556);
    m_geometry[Window::Copies] = QRect(284, 507, 570, 317);
    m_windowVisible[Window::Main] = true;
}

void FakeMainView::setText(Control control, const QString& text)
{
    if (m_text.value(control) == text)
        return;
    m_text[control] = text;
    if (onChange)
        onChange(control);
}

void FakeMainView::setChecked(Control control, bool checked)
{
    if (m_checked.value(control) == checked)
        return;
    m_checked[control] = checked;
    if (onClick)
        onClick(control);
}

void FakeMainView::setValue(Control control, int value)
{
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
    m_items[list] = items;
    m_selected[list] = -1;
}

bool FakeMainView::loadPicture(Control image, const QString& path)
{
    if (!QFileInfo(path).isFile())
        return false;
    m_picture[image] = path;
    return true;
}
