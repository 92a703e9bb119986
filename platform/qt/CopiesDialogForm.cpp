// CopiesDialogForm: a stay-on-top window with only a close box; the preview keeps the picture's proportions.
#include "platform/qt/CopiesDialogForm.h"

#include "platform/CopiesDialogEvents.h"
#include "platform/qt/WindowFrame.h"

#include "ui_CopiesDialogForm.h"

#include <QCloseEvent>
#include <QKeyEvent>
#include <QImageReader>
#include <QPixmap>

#include <algorithm>

namespace {
constexpr int countdownIntervalMs = 1000;
// The place from the form's design, used before any saved geometry is applied.
const QPoint designPosition(284, 507);
} // namespace

// CustomizeWindowHint with only the title and close-button hints leaves the window without
// minimise or maximise buttons.
CopiesDialogForm::CopiesDialogForm(const QWidget* frameReference)
    : QWidget(nullptr, Qt::Dialog | Qt::WindowStaysOnTopHint | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                          Qt::WindowCloseButtonHint),
      m_ui(std::make_unique<Ui::CopiesDialogForm>()), m_frameReference(frameReference)
{
    m_ui->setupUi(this);
    move(designPosition);
    // The starting size is recorded so that the resize event Qt sends with the same size on first
    // show is ignored.
    m_lastSize = size();
    m_timer.setInterval(countdownIntervalMs);
    // Each tick is one second of the countdown; ticks are forwarded only once setEvents has been
    // called.
    connect(&m_timer, &QTimer::timeout, this, [this] {
        if (m_events)
            m_events->countDownOneSecond();
    });
    // Any change to the number of copies restarts the countdown, so typing a number gives the full
    // time again.
    connect(m_ui->SEnumberOfCopies, &QSpinBox::valueChanged, this, [this] {
        if (m_events)
            m_events->restartCountdown();
    });
    // clicked comes only from the user, not from setCountdownEnabled, so setting the box in code
    // does not also toggle the countdown.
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
    // Raising and activating bring the dialog to the front with keyboard focus, even when another
    // window was active.
    raise();
    activateWindow();
    // The operator can type the number at once; Return then starts the print-out.
    m_ui->SEnumberOfCopies->setFocus();
    // With the text selected, the first digit typed replaces the old value.
    m_ui->SEnumberOfCopies->selectAll();
}

QRect CopiesDialogForm::geometry() const
{
    return frameRectOf(*this, m_frameReference);
}

void CopiesDialogForm::setGeometry(const QRect& geometry)
{
    setFrameRect(*this, geometry, m_frameReference);
}

void CopiesDialogForm::setFile(const QString& name, const QString& folder)
{
    m_fileName = name;
    m_folder = folder;
    showFile();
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
    // Auto-transform applies the orientation stored in the image, so photos appear upright.
    reader.setAutoTransform(true);
    m_preview = reader.read();
    showPreview();
    // The preview is shown or cleared either way; false tells the caller the file gave no image.
    return !m_preview.isNull();
}

void CopiesDialogForm::clearPreview()
{
    m_preview = QImage();
    showPreview();
}

void CopiesDialogForm::setAbortButtonTop(int top)
{
    // Only the vertical position changes; the horizontal position stays as designed.
    m_ui->BNnoPrintout->move(m_ui->BNnoPrintout->x(), top);
}

void CopiesDialogForm::setWarningTop(int top)
{
    m_ui->Label4->move(m_ui->Label4->x(), top);
}

void CopiesDialogForm::closeEvent(QCloseEvent* event)
{
    // The close is always accepted; what closing means is left to the events.
    event->accept();
    if (m_events)
        m_events->closed();
}

void CopiesDialogForm::keyPressEvent(QKeyEvent* event)
{
    switch (event->key()) {
    case Qt::Key_Return:
    case Qt::Key_Enter:
        // Return on the abort button presses it; anywhere else it acts as the close box does.
        if (focusWidget() == m_ui->BNnoPrintout)
            m_ui->BNnoPrintout->click();
        else
            close();
        return;
    case Qt::Key_Escape:
        close();
        return;
    default:
        QWidget::keyPressEvent(event);
    }
}

void CopiesDialogForm::resizeEvent(QResizeEvent* event)
{
    // The preview and the shortened file text depend on the labels' sizes, so they are redone on
    // every resize, even one that repeats the size.
    QWidget::resizeEvent(event);
    showPreview();
    showFile();
    // Qt repeats the size when the window is first shown; only a real change counts.
    if (size() == m_lastSize)
        return;
    m_lastSize = size();
    // Only a real change of size asks the events to place the bottom controls again.
    if (m_events)
        m_events->placeBottomControls();
}

void CopiesDialogForm::showFile()
{
    // Long names and paths are shortened in the middle; the tip holds them whole.
    QLabel* label = m_ui->LBfile;
    const QFontMetrics metrics = label->fontMetrics();
    // Never negative, even before the label is laid out, e.g. width 0 with margin 2 gives 0.
    const int width = std::max(0, label->width() - 2 * label->margin());
    const QString file = QStringLiteral("File: ") + m_fileName;
    const QString folder = QStringLiteral("Folder: ") + m_folder;
    label->setText(metrics.elidedText(file, Qt::ElideMiddle, width) + u'\n' +
                   metrics.elidedText(folder, Qt::ElideMiddle, width));
    label->setToolTip(file + u'\n' + folder);
}

void CopiesDialogForm::showPreview()
{
    QLabel* image = m_ui->Image;
    if (m_preview.isNull()) {
        image->clear();
        return;
    }
    // The image is scaled from the kept original each time, so repeated resizes do not blur it.
    image->setPixmap(
        QPixmap::fromImage(m_preview.scaled(image->size(), Qt::KeepAspectRatio, Qt::SmoothTransformation)));
}
