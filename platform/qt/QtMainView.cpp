// Controls are looked up once by objectName, so the logic never names a widget type.
#include "platform/qt/QtMainView.h"

#include "platform/qt/QtEventPump.h"
#include "platform/qt/MainWindowForm.h"
#include "platform/qt/TrelvoIcon.h"
#include "platform/qt/WindowFrame.h"

#include <QAbstractButton>
#include <QGroupBox>
#include <QImageReader>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QRadioButton>
#include <QScreen>
#include <QScrollBar>
#include <QSpinBox>
#include <QStatusBar>
#include <QTabBar>
#include <QTabWidget>
#include <QTextEdit>

namespace {
const QString trayTip = QStringLiteral("Trelvo Main Window");

// The four controls that are pages of PageControl1. Their text, visibility and enabled state
// belong to the tab widget's tab, not to the page widget itself.
bool isTabControl(Control control)
{
    return control == Control::BasicSetupTab || control == Control::PrintersTab ||
           control == Control::AdvancedTab || control == Control::MainTab;
}
} // namespace

// qFatal ends the program on any missing control, so widget() never returns null once construction
// succeeds. Every forwarding lambda checks m_events, so nothing is raised before setEvents.
QtMainView::QtMainView(MainWindowForm& main, QWidget& help, QWidget& copies, QtEventPump& pump)
    : m_main(main), m_help(help), m_copies(copies), m_pump(pump), m_tray(trelvoIcon())
{
    m_tabs = main.findChild<QTabWidget*>(QStringLiteral("PageControl1"));
    if (!m_tabs)
        qFatal("The main form has no PageControl1");
    for (Control control : allControls()) {
        QWidget* found = main.findChild<QWidget*>(controlName(control));
        if (!found)
            qFatal("The main form has no control %s", qPrintable(controlName(control)));
        m_widgets[static_cast<std::size_t>(control)] = found;
        connectControl(control, found);
    }

    connect(&main.tickTimer(), &QTimer::timeout, this, [this] {
        if (m_events)
            m_events->timerTick();
    });
    // showTab sets m_showingTabByCode around its own switch, so only switches made by the user
    // reach tabChanged.
    connect(m_tabs, &QTabWidget::currentChanged, this, [this] {
        if (!m_showingTabByCode && m_events)
            m_events->tabChanged();
    });
    m_tray.setToolTip(trayTip);
    // Only Trigger is reported. Context, double and middle clicks on the icon raise nothing.
    connect(&m_tray, &QSystemTrayIcon::activated, this, [this](QSystemTrayIcon::ActivationReason reason) {
        if (reason == QSystemTrayIcon::Trigger && m_events)
            m_events->trayLeftClick();
    });
    connect(&m_hints, &HintTracker::hintChanged, this, [this](const QString& hint) {
        if (m_events)
            m_events->hintChanged(hint);
    });
    // Watches the main window's state changes, so a restore of a window iconified in place of the
    // tray can be reported.
    main.installEventFilter(this);
}

QtMainView::~QtMainView() = default;

void QtMainView::connectControl(Control control, QWidget* widget)
{
    // Buttons raise clicked. Radio buttons also raise changed through toggled, which in an
    // exclusive group fires for both the newly checked and the unchecked button. Their mouse
    // releases go through eventFilter as well.
    if (auto* clickable = qobject_cast<QAbstractButton*>(widget)) {
        connect(clickable, &QAbstractButton::clicked, this, [this, control] { raise(&MainViewEvents::clicked, control); });
        if (qobject_cast<QRadioButton*>(widget)) {
            widget->installEventFilter(this);
            // However the choice was made: mouse, arrow keys, space bar or program.
            connect(clickable, &QAbstractButton::toggled, this, [this, control] { raise(&MainViewEvents::changed, control); });
        }
    } else if (auto* listWidget = qobject_cast<QListWidget*>(widget)) {
        // A single click and a double click both count as a pick. Key releases are added by the
        // filter, so keyboard moves count too.
        connect(listWidget, &QListWidget::clicked, this, [this, control] { raise(&MainViewEvents::itemPicked, control); });
        connect(listWidget, &QListWidget::doubleClicked, this,
                [this, control] { raise(&MainViewEvents::itemPicked, control); });
        widget->installEventFilter(this);
    } else if (auto* edit = qobject_cast<QLineEdit*>(widget)) {
        // textChanged also fires on setText from code, so changed is raised for programmatic edits
        // as well as typed ones.
        connect(edit, &QLineEdit::textChanged, this, [this, control] { raise(&MainViewEvents::changed, control); });
        widget->installEventFilter(this);
    } else if (auto* spin = qobject_cast<QSpinBox*>(widget)) {
        // Spin boxes get no event filter, so they never raise keyReleased or mouseUp.
        connect(spin, &QSpinBox::valueChanged, this, [this, control] { raise(&MainViewEvents::changed, control); });
    }
}

// A member pointer lets every event share the one null check on m_events.
void QtMainView::raise(void (MainViewEvents::*handler)(Control), Control control)
{
    if (m_events)
        (m_events->*handler)(control);
}

bool QtMainView::eventFilter(QObject* watched, QEvent* event)
{
    // Events of the main window are only observed, never consumed.
    if (watched == &m_main) {
        // Restored by the window manager from where it stood in for the tray: as a click on the icon.
        if (event->type() == QEvent::WindowStateChange && m_iconifiedForTray && !m_main.isMinimized() && m_events)
            m_events->trayLeftClick();
        return false;
    }
    const Control control = controlOf(watched);
    // On a list, a key release counts as a pick, so arrow-key selection behaves like a click. Line
    // edits and radio buttons raise keyReleased instead.
    if (event->type() == QEvent::KeyRelease) {
        if (qobject_cast<QListWidget*>(watched))
            raise(&MainViewEvents::itemPicked, control);
        else
            raise(&MainViewEvents::keyReleased, control);
    } else if (event->type() == QEvent::MouseButtonRelease && qobject_cast<QRadioButton*>(watched)) {
        // The button takes the release first, so the handler sees the new selection.
        static_cast<QObject*>(watched)->event(event);
        // Returning true keeps Qt from delivering the release a second time after it was passed on
        // by hand.
        raise(&MainViewEvents::mouseUp, control);
        return true;
    }
    return false;
}

bool QtMainView::isTab(Control control) const
{
    return isTabControl(control);
}

// Linear search over the registered controls. Callers pass only widgets taken from m_widgets or
// from filters installed on them.
Control QtMainView::controlOf(const QObject* widget) const
{
    for (Control control : allControls())
        if (this->widget(control) == widget)
            return control;
    Q_UNREACHABLE();
}

QWidget* QtMainView::window(Window window) const
{
    switch (window) {
    case Window::Main:
        return &m_main;
    case Window::Help:
        return &m_help;
    case Window::Copies:
        return &m_copies;
    }
    Q_UNREACHABLE();
}

QListWidget* QtMainView::list(Control control) const
{
    return qobject_cast<QListWidget*>(widget(control));
}

QAbstractButton* QtMainView::button(Control control) const
{
    return qobject_cast<QAbstractButton*>(widget(control));
}

void QtMainView::setText(Control control, const QString& text)
{
    QWidget* target = widget(control);
    // Compared before the update, because afterwards the control would always equal the new text.
    const bool changed = this->text(control) != text;
    if (isTab(control)) {
        m_tabs->setTabText(m_tabs->indexOf(target), text);
        // The tab bar, not the page, shows the title, so the tab bar is what gets repainted.
        target = m_tabs->tabBar();
    } else if (control == Control::ReportList) {
        // The report is kept as lines. For example, "a\nb" becomes two lines, and showReportLines
        // does its own repaint.
        setItems(control, text.split(QLatin1Char('\n')));
        return;
    } else if (auto* label = qobject_cast<QLabel*>(target)) {
        label->setText(text);
    } else if (auto* clickable = qobject_cast<QAbstractButton*>(target)) {
        clickable->setText(text);
    } else if (auto* edit = qobject_cast<QLineEdit*>(target)) {
        edit->setText(text);
    } else if (auto* statusBar = qobject_cast<QStatusBar*>(target)) {
        statusBar->showMessage(text);
    } else if (auto* rich = qobject_cast<QTextEdit*>(target)) {
        rich->setPlainText(text);
    } else if (auto* group = qobject_cast<QGroupBox*>(target)) {
        group->setTitle(text);
    } else {
        // A widget type that shows no text is left untouched.
        qWarning("%s shows no text", qPrintable(controlName(control)));
        return;
    }
    // Shown at once, also when the caller goes on without letting the window paint; the same text
    // again (the state shown after every report) needs no paint.
    if (changed && target->isVisible())
        target->repaint();
}

QString QtMainView::text(Control control) const
{
    QWidget* source = widget(control);
    if (isTab(control))
        return m_tabs->tabText(m_tabs->indexOf(source));
    // Joined the same way setText splits them, so setting the same report text again compares
    // equal.
    if (control == Control::ReportList)
        return m_reportLines.join(QLatin1Char('\n'));
    if (auto* label = qobject_cast<QLabel*>(source))
        return label->text();
    if (auto* clickable = qobject_cast<QAbstractButton*>(source))
        return clickable->text();
    if (auto* edit = qobject_cast<QLineEdit*>(source))
        return edit->text();
    if (auto* statusBar = qobject_cast<QStatusBar*>(source))
        return statusBar->currentMessage();
    if (auto* rich = qobject_cast<QTextEdit*>(source))
        return rich->toPlainText();
    if (auto* group = qobject_cast<QGroupBox*>(source))
        return group->title();
    return {};
}

void QtMainView::setColor(Control control, const QColor& color)
{
    QWidget* target = widget(control);
    // Already filled with this colour: no palette change and no repaint.
    if (target->autoFillBackground() && target->palette().color(QPalette::Window) == color)
        return;
    QPalette palette = target->palette();
    palette.setColor(QPalette::Window, color);
    target->setPalette(palette);
    // Without autofill the Window colour in the palette would not be painted behind the widget.
    target->setAutoFillBackground(true);
    if (target->isVisible())
        target->repaint();
}

void QtMainView::setVisible(Control control, bool visible)
{
    if (isTab(control))
        m_tabs->setTabVisible(m_tabs->indexOf(widget(control)), visible);
    else
        widget(control)->setVisible(visible);
}

bool QtMainView::isVisible(Control control) const
{
    if (isTab(control))
        return m_tabs->isTabVisible(m_tabs->indexOf(widget(control)));
    // isHidden is the control's own flag. A control inside a hidden page or window still counts as
    // visible unless it was hidden itself.
    return !widget(control)->isHidden();
}

void QtMainView::setEnabled(Control control, bool enabled)
{
    if (isTab(control))
        m_tabs->setTabEnabled(m_tabs->indexOf(widget(control)), enabled);
    else
        widget(control)->setEnabled(enabled);
}

bool QtMainView::isEnabled(Control control) const
{
    if (isTab(control))
        return m_tabs->isTabEnabled(m_tabs->indexOf(widget(control)));
    // The control's own state, not the one it inherits from a disabled parent.
    return !widget(control)->testAttribute(Qt::WA_ForceDisabled);
}

bool QtMainView::isChecked(Control control) const
{
    QAbstractButton* checkable = button(control);
    return checkable && checkable->isChecked();
}

void QtMainView::setChecked(Control control, bool checked)
{
    QAbstractButton* checkable = button(control);
    // Non-buttons and an unchanged state do nothing, and then no clicked event is raised.
    if (!checkable || checkable->isChecked() == checked)
        return;
    // The checked radio button of a group can only be cleared with the group's exclusion lifted.
    const bool exclusive = checkable->autoExclusive();
    if (!checked)
        checkable->setAutoExclusive(false);
    checkable->setChecked(checked);
    checkable->setAutoExclusive(exclusive);
    // setChecked from code does not emit clicked, so it is raised here to make programmatic and
    // user changes look alike.
    raise(&MainViewEvents::clicked, control);
}

int QtMainView::value(Control control) const
{
    auto* spin = qobject_cast<QSpinBox*>(widget(control));
    // Controls that are not spin boxes read as 0.
    return spin ? spin->value() : 0;
}

void QtMainView::setValue(Control control, int value)
{
    if (auto* spin = qobject_cast<QSpinBox*>(widget(control)))
        spin->setValue(value);
}

void QtMainView::setItems(Control list, const QStringList& items)
{
    if (list == Control::ReportList) {
        m_reportLines = items;
        showReportLines();
        return;
    }
    if (QListWidget* target = this->list(list)) {
        target->clear();
        target->addItems(items);
        // No row is current after a refill, so nothing counts as picked.
        target->setCurrentRow(-1);
    }
}

void QtMainView::showReportLines()
{
    // The report control is taken to be a plain text edit. Its content always comes from
    // m_reportLines.
    auto* report = static_cast<QPlainTextEdit*>(widget(Control::ReportList));
    report->setPlainText(m_reportLines.join(QLatin1Char('\n')));
    // Newest line at the bottom, in sight.
    report->verticalScrollBar()->setValue(report->verticalScrollBar()->maximum());
    if (report->isVisible())
        report->repaint();
}

QStringList QtMainView::items(Control list) const
{
    if (list == Control::ReportList)
        return m_reportLines;
    QStringList result;
    if (QListWidget* source = this->list(list))
        for (int row = 0; row < source->count(); ++row)
            result.append(source->item(row)->text());
    return result;
}

void QtMainView::setSelectedIndex(Control list, int index)
{
    QListWidget* target = this->list(list);
    if (!target)
        return;
    // Any index outside the list clears the selection. For example, with 3 items both -1 and 3
    // clear it.
    if (index < 0 || index >= target->count()) {
        target->clearSelection();
        target->setCurrentRow(-1);
        return;
    }
    target->setCurrentRow(index);
}

int QtMainView::selectedIndex(Control list) const
{
    QListWidget* source = this->list(list);
    if (!source)
        return -1;
    const QList<QListWidgetItem*> selected = source->selectedItems();
    // Taken from the selected items rather than the current row, so a cleared selection reads as
    // -1.
    return selected.isEmpty() ? -1 : source->row(selected.first());
}

void QtMainView::showTab(Control tab)
{
    // currentChanged is emitted inside setCurrentWidget, so the flag must be set before the call
    // and cleared after it.
    m_showingTabByCode = true;
    m_tabs->setCurrentWidget(widget(tab));
    m_showingTabByCode = false;
}

Control QtMainView::currentTab() const
{
    return controlOf(m_tabs->currentWidget());
}

void QtMainView::showWindow(Window which)
{
    // Once shown again, a later state change of the main window is no longer taken for a return
    // from the tray.
    if (which == Window::Main)
        m_iconifiedForTray = false;
    QWidget* target = window(which);
    target->show();
    target->raise();
}

void QtMainView::hideWindow(Window which)
{
    if (which == Window::Main && !QSystemTrayIcon::isSystemTrayAvailable()) {
        // No tray to come back from: iconified, the window stays reachable.
        m_iconifiedForTray = true;
        m_main.showMinimized();
        return;
    }
    window(which)->hide();
}

bool QtMainView::isWindowVisible(Window which) const
{
    // A window iconified in place of the tray, and still iconified, counts as hidden, as if it
    // were in the tray.
    if (which == Window::Main && m_iconifiedForTray && m_main.isMinimized())
        return false;
    return window(which)->isVisible();
}

bool QtMainView::isMinimized() const
{
    return m_main.isMinimized();
}

void QtMainView::restoreWindow()
{
    m_main.showNormal();
}

QRect QtMainView::windowGeometry(Window which) const
{
    return frameRectOf(*window(which), &m_main);
}

void QtMainView::setWindowGeometry(Window which, const QRect& geometry)
{
    setFrameRect(*window(which), geometry, &m_main);
}

QRect QtMainView::screenGeometry() const
{
    const QScreen* screen = m_main.screen();
    // A window without a screen gets an empty rectangle.
    return screen ? screen->availableGeometry() : QRect();
}

void QtMainView::setTimerEnabled(bool enabled)
{
    if (enabled)
        m_main.tickTimer().start();
    else
        m_main.tickTimer().stop();
}

bool QtMainView::isTimerEnabled() const
{
    return m_main.tickTimer().isActive();
}

void QtMainView::setTrayIconVisible(bool visible)
{
    // The wish is kept even with no tray, so isTrayIconVisible reports what was asked for.
    m_trayIconWanted = visible;
    if (QSystemTrayIcon::isSystemTrayAvailable())
        m_tray.setVisible(visible);
}

bool QtMainView::isTrayIconVisible() const
{
    return m_trayIconWanted;
}

void QtMainView::hideTaskbarButton()
{
    // Task bars list shown windows only, and the window in the tray is hidden. Where no tray exists the
    // iconified window must keep its task bar entry, or it could not be brought back.
}

bool QtMainView::loadPicture(Control image, const QString& path)
{
    auto* label = qobject_cast<QLabel*>(widget(image));
    if (!label)
        return false;
    QImageReader reader(path);
    // Applies the orientation stored in the image file.
    reader.setAutoTransform(true);
    const QImage picture = reader.read();
    if (picture.isNull())
        return false;
    QPixmap pixmap = QPixmap::fromImage(picture);
    // Only shrunk, never enlarged. For example, an 800×600 picture in a 400×400 label becomes
    // 400×300, while a 200×100 one stays 200×100.
    if (pixmap.width() > label->width() || pixmap.height() > label->height())
        pixmap = pixmap.scaled(label->size(), Qt::KeepAspectRatio, Qt::SmoothTransformation);
    label->setPixmap(pixmap);
    return true;
}

void QtMainView::terminateApplication()
{
    // Quitting goes through the event pump, which ends the program.
    m_pump.requestQuit();
}

void QtMainView::activateFromOutside()
{
    // The logic first gets the same event as a tray click. The window is then shown, restored and
    // raised whatever that handler did.
    if (m_events)
        m_events->trayLeftClick();
    if (m_main.isMinimized())
        m_main.showNormal();
    m_main.show();
    m_main.raise();
    m_main.activateWindow();
}
