// HelpWindowForm: a stay-on-top window with only a close box around the help text, sized where it is placed.
#include "platform/qt/HelpWindowForm.h"

#include "ui_HelpWindowForm.h"

#include <QVBoxLayout>

HelpWindowForm::HelpWindowForm(QWidget* parent)
    : QWidget(parent), m_ui(std::make_unique<Ui::HelpWindowForm>())
{
    m_ui->setupUi(this);
    setWindowFlags(Qt::Dialog | Qt::WindowStaysOnTopHint | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                   Qt::WindowCloseButtonHint);
    // Shown beside the main window without taking the focus from it.
    setAttribute(Qt::WA_ShowWithoutActivating);
    // Its placement may make it smaller than designed, so the text follows the window's size.
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(m_ui->Help->x(), m_ui->Help->y(), width() - m_ui->Help->geometry().right() - 1,
                               height() - m_ui->Help->geometry().bottom() - 1);
    layout->addWidget(m_ui->Help);
}

HelpWindowForm::~HelpWindowForm() = default;

void HelpWindowForm::setLines(const QStringList& lines)
{
    m_ui->Help->setPlainText(lines.join(u'\n'));
}

QStringList HelpWindowForm::lines() const
{
    const QString text = m_ui->Help->toPlainText();
    return text.isEmpty() ? QStringList() : text.split(u'\n');
}
