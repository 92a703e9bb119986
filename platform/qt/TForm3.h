// TForm3, the help window beside the main window: one paragraph of the help file, as the help view.
#pragma once

#include "platform/HelpView.h"

#include <QWidget>

#include <memory>

namespace Ui {
class TForm3;
}

class TForm3 : public QWidget, public HelpView {
    Q_OBJECT

public:
    /// Created hidden; the first hint change shows it.
    explicit TForm3(QWidget* parent = nullptr);
    ~TForm3() override;

    void setLines(const QStringList& lines) override;
    QStringList lines() const override;

private:
    std::unique_ptr<Ui::TForm3> m_ui;
};
