// TForm4: a stay-on-top window with only a close box; the preview keeps the picture's proportions.
#include "platform/qt/TForm4.h"

#include "platform/CopiesDialogEvents.h"

#include "ui_TForm4.h"

#include <QCloseEvent>
#include <QImageReader>
#include <QPixmap>

namespace {
constexpr int countdownIntervalMs = 1000;
const QPoint designPosition(284, 507);
} // namespace

TForm4::TForm4(QWidget* parent)
    : QWidget(parent, Qt::Dialog | Qt::WindowStaysOnTopHint | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                          Qt::WindowCloseButtonHint),
      m_ui(std::make_unique<Ui::TForm4>())
{
    m_ui->setupUi(this);
    move(designPosition);
    // Seeded with the designed size, so the resize Qt sends on first show matches it and does not
    // call FormResize.
    m_lastSize = size();
    m_timer.setInterval(countdownIntervalMs);
    // Each forward checks m_events first, so signals that arrive while it is null are dropped
    // rather than queued.
    connect(&m_timer, &QTimer::timeout, this, [this] {
        if (m_events)
            m_events->TimerTimer();
    });
    connect(m_ui->SEnumberOfCopies, &QSpinBox::valueChanged, this, [this] {
        if (m_events)
            m_events->SEnumberOfCopiesChange();
    });
    connect(m_ui->CBcountdown, &QCheckBox::clicked, this, [this] {
        if (m_events)
            m_events->CBcountdownClick();
    });
    connect(m_ui->BNnoPrintout, &QPushButton::clicked, this, [this] {
        if (m_events)
            m_events->BNnoPrintoutClick();
    });
}

TForm4::~TForm4() = default;

void TForm4::show()
{
    QWidget::show();
    // Raising and activating after show brings the dialog in front of the main window and gives it
    // the focus, also when it was already visible.
    raise();
    activateWindow();
}

void TForm4::setGeometry(const QRect& geometry)
{
    // The rectangle is the frame's; the client area is what remains inside it.
    move(geometry.topLeft());
    // Before framing, frameGeometry equals geometry and the extra is zero. Once framed, a 420x330
    // frame around a 400x300 client gives 20x30, so a 500x400 rectangle resizes the client to
    // 480x370.
    const QSize frameExtra = frameGeometry().size() - size();
    resize(geometry.size() - frameExtra);
}

void TForm4::setCountdownText(const QString& text)
{
    m_ui->Label1->setText(text);
}

QString TForm4::countdownText() const
{
    return m_ui->Label1->text();
}

bool TForm4::isCountdownEnabled() const
{
    return m_ui->CBcountdown->isChecked();
}

void TForm4::setCountdownEnabled(bool enabled)
{
    m_ui->CBcountdown->setChecked(enabled);
}

int TForm4::copies() const
{
    return m_ui->SEnumberOfCopies->value();
}

void TForm4::setCopies(int copies)
{
    m_ui->SEnumberOfCopies->setValue(copies);
}

void TForm4::setTimerRunning(bool running)
{
    if (running)
        m_timer.start();
    else
        m_timer.stop();
}

bool TForm4::loadPreview(const QString& path)
{
    QImageReader reader(path);
    // Applies the orientation stored in the image file, so rotated photos preview upright.
    reader.setAutoTransform(true);
    m_preview = reader.read();
    showPreview();
    // False when the file cannot be read; showPreview has then already cleared the label.
    return !m_preview.isNull();
}

void TForm4::clearPreview()
{
    m_preview = QImage();
    showPreview();
}

void TForm4::setAbortButtonTop(int top)
{
    m_ui->BNnoPrintout->move(m_ui->BNnoPrintout->x(), top);
}

void TForm4::setWarningTop(int top)
{
    m_ui->Label4->move(m_ui->Label4->x(), top);
}

void TForm4::closeEvent(QCloseEvent* event)
{
    event->accept();
    // The event is accepted before FormClose is told, and the handler gets no way to refuse it.
    if (m_events)
        m_events->FormClose();
}

void TForm4::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    showPreview();
    // Qt repeats the size when the window is first shown; only a real change counts.
    if (size() == m_lastSize)
        return;
    m_lastSize = size();
    if (m_events)
        m_events->FormResize();
}

void TForm4::showPreview()
{
    QLabel* image = m_ui->Image;
    if (m_preview.isNull()) {
        image->clear();
        return;
    }
    // Scales from the stored original each time, so repeated resizes lose no quality; an 800x600
    // picture in a 200x200 label becomes 200x150.
    image->setPixmap(QPixmap::fromImage(
        m_preview.scaled(image->size(), Qt::KeepAspectRatio, Qt::SmoothTransformation)));
}
