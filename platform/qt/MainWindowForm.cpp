// The form as designed; behaviour lives in the main window's logic behind its port.
#include "platform/qt/MainWindowForm.h"

#include "platform/qt/LabelBlinker.h"
#include "platform/qt/TrelvoIcon.h"
#include "ui_MainWindowForm.h"

#include <QCloseEvent>

namespace {
constexpr int tickIntervalMs = 1000;
constexpr int chooseShownMs = 400;
constexpr int chooseHiddenMs = 900;
const QPoint designPosition(307, 335);
const QColor inactiveColor(255, 0, 0);
} // namespace

MainWindowForm::MainWindowForm(QWidget* parent)
    : QMainWindow(parent), m_ui(std::make_unique<Ui::MainWindowForm>())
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

    m_tickTimer.setObjectName(QStringLiteral("Takt"));
    m_tickTimer.setInterval(tickIntervalMs);
    m_tickTimer.start();
}

MainWindowForm::~MainWindowForm() = default;

void MainWindowForm::closeEvent(QCloseEvent* event)
{
    event->ignore();
    showMinimized();
}

bool MainWindowForm::event(QEvent* event)
{
    if (event->type() == QEvent::StatusTip)
        return true;
    return QMainWindow::event(event);
}
