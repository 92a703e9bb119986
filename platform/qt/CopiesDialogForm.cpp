// CopiesDialogForm: a stay-on-top window with only a close box; the preview keeps the picture's proportions.
#include "platform/qt/CopiesDialogForm.h"

#include "platform/CopiesDialogEvents.h"

#include "ui_CopiesDialogForm.h"

#include <QCloseEvent>
#include <QImageReader>
#include <QPixmap>

namespace {
constexpr int countdownIntervalMs = 1000;
const QPoint designPosition(284, 507);
} // namespace

CopiesDialogForm::CopiesDialogForm(QWidget* parent)
    : QWidget(parent, Qt::Dialog | Qt::WindowStaysOnTopHint | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                          Qt::WindowCloseButtonHint),
      m_ui(std::make_unique<Ui::CopiesDialogForm>())
{
    m_ui->setupUi(this);
    move(designPosition);
    m_lastSize = size();
    m_timer.setInterval(countdownIntervalMs);
    connect(&m_timer, &QTimer::timeout, this, [this] {
        if (m_events)
            m_events->countDownOneSecond();
    });
    connect(m_ui->SEnumberOfCopies, &QSpinBox::valueChanged, this, [this] {
        if (m_events)
            m_events->restartCountdown();
    });
    connect(m_ui->CBcountdown, &QCheckBox::clicked, this, [this] {
        if (m_events)
            m_events->toggleCountdown();
    });
    connect(m_ui->BNnoPrintout, &QPushButton::clicked, this, [this] {
        if (m_events)
            m_events->abortPrintOut();
    });
}

CopiesDialogForm::~CopiesDialogForm() = default;

void CopiesDialogForm::show()
{
    QWidget::show();
    raise();
    activateWindow();
}

void CopiesDialogForm::setGeometry(const QRect& geometry)
{
    // The rectangle is the frame's; the client area is what remains inside it.
    move(geometry.topLeft());
    const QSize frameExtra = frameGeometry().size() - size();
    resize(geometry.size() - frameExtra);
}

void CopiesDialogForm::setCountdownText(const QString& text)
{
    m_ui->Label1->setText(text);
}

QString CopiesDialogForm::countdownText() const
{
    return m_ui->Label1->text();
}

bool CopiesDialogForm::isCountdownEnabled() const
{
    return m_ui->CBcountdown->isChecked();
}

void CopiesDialogForm::setCountdownEnabled(bool enabled)
{
    m_ui->CBcountdown->setChecked(enabled);
}

int CopiesDialogForm::copies() const
{
    return m_ui->SEnumberOfCopies->value();
}

void CopiesDialogForm::setCopies(int copies)
{
    m_ui->SEnumberOfCopies->setValue(copies);
}

void CopiesDialogForm::setTimerRunning(bool running)
{
    if (running)
        m_timer.start();
    else
        m_timer.stop();
}

bool CopiesDialogForm::loadPreview(const QString& path)
{
    QImageReader reader(path);
    reader.setAutoTransform(true);
    m_preview = reader.read();
    showPreview();
    return !m_preview.isNull();
}

void CopiesDialogForm::clearPreview()
{
    m_preview = QImage();
    showPreview();
}

void CopiesDialogForm::setAbortButtonTop(int top)
{
    m_ui->BNnoPrintout->move(m_ui->BNnoPrintout->x(), top);
}

void CopiesDialogForm::setWarningTop(int top)
{
    m_ui->Label4->move(m_ui->Label4->x(), top);
}

void CopiesDialogForm::closeEvent(QCloseEvent* event)
{
    event->accept();
    if (m_events)
        m_events->closed();
}

void CopiesDialogForm::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    showPreview();
    // Qt repeats the size when the window is first shown; only a real change counts.
    if (size() == m_lastSize)
        return;
    m_lastSize = size();
    if (m_events)
        m_events->placeBottomControls();
}

void CopiesDialogForm::showPreview()
{
    QLabel* image = m_ui->Image;
    if (m_preview.isNull()) {
        image->clear();
        return;
    }
    image->setPixmap(
        QPixmap::fromImage(m_preview.scaled(image->size(), Qt::KeepAspectRatio, Qt::SmoothTransformation)));
}
