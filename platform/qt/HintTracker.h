// Follows the mouse over the program's widgets and reports the help hint under it when it changes.
#pragma once

#include <QObject>
#include <QString>

class QWidget;

class HintTracker : public QObject {
    Q_OBJECT

public:
    /// Widgets carry their hint in the property "hint": "#2", or "short|long".
    static constexpr const char* hintProperty = "hint";

    /// Watches every widget of the application.
    explicit HintTracker(QObject* parent = nullptr);
    ~HintTracker() override;

    /// The long part of the hint under the mouse.
    QString currentHint() const { return m_hint; }

    /// The hint that applies to a widget: its own, else its nearest parent's; the long part only.
    static QString longHintOf(const QWidget* widget);

Q_SIGNALS:
    void hintChanged(const QString& hint);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void setHint(const QString& hint);

    QString m_hint;
};
