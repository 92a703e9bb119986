// HelpWindowForm: a fixed, stay-on-top window with only a close box around the help text.
#include "platform/qt/HelpWindowForm.h"

#include "ui_HelpWindowForm.h"

HelpWindowForm::HelpWindowForm(QWidget* parent)
    : QWidget(parent), m_ui(std::make_unique<Ui::HelpWindowForm>())
{
    m_ui->setupUi(this);
    setWindowFlags(Qt::Dialog | Qt::WindowStaysOnTopHint | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                   Qt::WindowCloseButtonHint);
    // Shown beside the main window without taking the focus from it.
    setAttribute(Qt::WA_ShowWithoutActivating);
    setFixedSize(size());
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
