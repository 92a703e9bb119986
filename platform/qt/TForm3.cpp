// TForm3: a fixed, stay-on-top window with only a close box around the help text.
#include "platform/qt/TForm3.h"

#include "ui_TForm3.h"

TForm3::TForm3(QWidget* parent) : QWidget(parent), m_ui(std::make_unique<Ui::TForm3>())
{
    m_ui->setupUi(this);
    setWindowFlags(Qt::Dialog | Qt::WindowStaysOnTopHint | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                   Qt::WindowCloseButtonHint);
    // Shown beside the main window without taking the focus from it.
    setAttribute(Qt::WA_ShowWithoutActivating);
    setFixedSize(size());
}

TForm3::~TForm3() = default;

void TForm3::setLines(const QStringList& lines)
{
    m_ui->Help->setPlainText(lines.join(u'\n'));
}

QStringList TForm3::lines() const
{
    const QString text = m_ui->Help->toPlainText();
    return text.isEmpty() ? QStringList() : text.split(u'\n');
}
