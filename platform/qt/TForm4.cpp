#include "platform/qt/TForm4.h"

#include "ui_TForm4.h"

namespace {
const QPoint designPosition(284, 507);
}

TForm4::TForm4(QWidget* parent) : QWidget(parent), m_ui(std::make_unique<Ui::TForm4>())
{
    m_ui->setupUi(this);
    setWindowFlags(Qt::Window | Qt::WindowStaysOnTopHint | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                   Qt::WindowCloseButtonHint);
    move(designPosition);
}

TForm4::~TForm4() = default;
