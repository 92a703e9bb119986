// HelpWindowForm, the help window beside the main window: one paragraph of the help file, as the help view.
#pragma once

#include "platform/HelpView.h"

#include <QWidget>

#include <memory>

namespace Ui {
class HelpWindowForm;
}

class HelpWindowForm : public QWidget, public HelpView {
    Q_OBJECT

public:
    /// Created hidden; the first hint change shows it.
    explicit HelpWindowForm(QWidget* parent = nullptr);
    ~HelpWindowForm() override;

    void setLines(const QStringList& lines) override;
    QStringList lines() const override;

private:
    std::unique_ptr<Ui::HelpWindowForm> m_ui;
};
