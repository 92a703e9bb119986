// TForm1, the main window: the form with its four tabs, the one-second timer and the blinking notice.
#pragma once

#include <QMainWindow>
#include <QTimer>

#include <memory>

namespace Ui {
class TForm1;
}

class TForm1 : public QMainWindow {
    Q_OBJECT

public:
    /// Placed at its design position; the timer Takt runs from here on.
    explicit TForm1(QWidget* parent = nullptr);
    ~TForm1() override;

    /// Takt: 1000 ms, drives the first tick and the countdown.
    QTimer& takt() { return m_takt; }

protected:
    /// The window has no close box: the operator leaves with the Quit button only.
    void closeEvent(QCloseEvent* event) override;
    /// Status tips would overwrite the report shown in the status bar.
    bool event(QEvent* event) override;

private:
    std::unique_ptr<Ui::TForm1> m_ui;
    QTimer m_takt;
};
