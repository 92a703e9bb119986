// Makes a label blink while it is shown: its text is drawn for onMs, then left out for offMs.
#pragma once

#include <QObject>
#include <QTimer>

class QLabel;

class LabelBlinker : public QObject {
    Q_OBJECT

public:
    /// Owned by the label. Blinking follows the label's own visibility, never changes it.
    LabelBlinker(QLabel& label, int onMs, int offMs);

    /// The text is drawn at this moment.
    bool textShown() const { return m_textShown; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void showText(bool shown);
    void toggle();

    QLabel& m_label;
    QString m_baseStyle;
    int m_onMs;
    int m_offMs;
    bool m_textShown = true;
    QTimer m_timer;
};
