// TForm4, the copies dialog; created hidden and shown by the print job.
#pragma once

#include <QWidget>

#include <memory>

namespace Ui {
class TForm4;
}

class TForm4 : public QWidget {
    Q_OBJECT

public:
    explicit TForm4(QWidget* parent = nullptr);
    ~TForm4() override;

private:
    std::unique_ptr<Ui::TForm4> m_ui;
};
