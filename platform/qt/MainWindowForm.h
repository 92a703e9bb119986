// MainWindowForm, the main window: the form with its four tabs, the one-second timer and the blinking notice.
#pragma once

#include <QMainWindow>
#include <QTimer>

#include <memory>

namespace Ui {
class MainWindowForm;
}

class MainWindowForm : public QMainWindow {
    Q_OBJECT

public:
    /// Placed at its design position; the one-second timer runs from here on.
    explicit MainWindowForm(QWidget* parent = nullptr);
    ~MainWindowForm() override;

    /// 1000 ms, drives the first tick and the countdown.
    QTimer& tickTimer() { return m_tickTimer; }

protected:
    /// The operator leaves with the Quit button only; a close box that a window manager draws all the
    /// same minimises the window, so it does something and the program keeps running.
    void closeEvent(QCloseEvent* event) override;
    /// Status tips would overwrite the report shown in the status bar.
    bool event(QEvent* event) override;

private:
    std::unique_ptr<Ui::MainWindowForm> m_ui;
    QTimer m_tickTimer;
};
