/*
 * Builds the main window from its designer form, then fixes its size and place, sets the icon,
 * paints the state panel in the inactive colour, draws the arrow and starts the label blinking.
 * The Takt timer is started here and keeps running; others connect to it through takt(). Close
 * requests are refused, and status-tip events are swallowed before the status bar sees them.
 */
#include "platform/qt/TForm1.h"

#include "platform/qt/LabelBlinker.h"
#include "platform/qt/TrelvoIcon.h"
#include "ui_TForm1.h"

#include <QCloseEvent>

namespace {
constexpr int taktIntervalMs = 1000;
// One blink cycle of LBchoose lasts 400 + 900 = 1300 ms, with the label shown for the shorter
// part.
constexpr int chooseShownMs = 400;
constexpr int chooseHiddenMs = 900;
const QPoint designPosition(307, 335);
const QColor inactiveColor(255, 0, 0);
} // namespace

TForm1::TForm1(QWidget* parent) : QMainWindow(parent), m_ui(std::make_unique<Ui::TForm1>())
{
    m_ui->setupUi(this);
    setWindowFlags(Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint);
    setFixedSize(size());
    move(designPosition);
    setWindowIcon(trelvoIcon());

    // Empty captions while operation runs must not shrink the tabs.
    m_ui->PageControl1->setStyleSheet(QStringLiteral("QTabBar::tab { min-width: 120px; }"));
    // The state panel starts as the inactive state shows it.
    QPalette panelPalette = m_ui->Panel->palette();
    panelPalette.setColor(QPalette::Window, inactiveColor);
    m_ui->Panel->setPalette(panelPalette);
    m_ui->ArrowDown->setPixmap(downArrowPixmap(m_ui->ArrowDown->size()));
    new LabelBlinker(*m_ui->LBchoose, chooseShownMs, chooseHiddenMs);

    m_takt.setObjectName(QStringLiteral("Takt"));
    m_takt.setInterval(taktIntervalMs);
    m_takt.start();
}

TForm1::~TForm1() = default;

void TForm1::closeEvent(QCloseEvent* event)
{
    event->ignore();
}

bool TForm1::event(QEvent* event)
{
    if (event->type() == QEvent::StatusTip)
        return true;
    return QMainWindow::event(event);
}
