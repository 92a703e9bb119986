// CopiesDialogForm, the copies dialog: countdown, copies field and preview, as the copies dialog's port.
#pragma once

#include "platform/CopiesDialogView.h"

#include <QImage>
#include <QTimer>
#include <QWidget>

#include <memory>

class CopiesDialogEvents;

namespace Ui {
class CopiesDialogForm;
}

class CopiesDialogForm : public QWidget, public CopiesDialogView {
    Q_OBJECT

public:
    /// Created hidden at its design place; the print job shows it. Until the window manager has framed
    /// it, its frame is taken to be like that of frameReference (the main window).
    explicit CopiesDialogForm(const QWidget* frameReference = nullptr);
    ~CopiesDialogForm() override;

    /// Where the dialog's events go; none are raised before this is set.
    void setEvents(CopiesDialogEvents* events) { m_events = events; }

    void show() override;
    void hide() override { QWidget::hide(); }
    bool isVisible() const override { return QWidget::isVisible(); }
    QRect geometry() const override;
    void setGeometry(const QRect& geometry) override;
    void setFile(const QString& name, const QString& folder) override;
    void setCountdownText(const QString& text) override;
    QString countdownText() const override;
    bool isCountdownEnabled() const override;
    void setCountdownEnabled(bool enabled) override;
    int copies() const override;
    void setCopies(int copies) override;
    void setTimerRunning(bool running) override;
    bool isTimerRunning() const override { return m_timer.isActive(); }
    bool loadPreview(const QString& path) override;
    void clearPreview() override;
    void setAbortButtonTop(int top) override;
    void setWarningTop(int top) override;

protected:
    void closeEvent(QCloseEvent* event) override;
    /// Return or Enter starts the print-out as the close box does (on the abort button it aborts);
    /// Escape closes as the close box does.
    void keyPressEvent(QKeyEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    void showPreview();
    void showFile();

    std::unique_ptr<Ui::CopiesDialogForm> m_ui;
    CopiesDialogEvents* m_events = nullptr;
    const QWidget* m_frameReference;
    QString m_fileName;
    QString m_folder;
    /// Timer: the one-second countdown.
    QTimer m_timer;
    QImage m_preview;
    QSize m_lastSize;
};
