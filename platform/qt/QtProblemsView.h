// The problems in the main window (a list under the tabs, shown only while something is wrong) and in
// the tray (the tip lists them, the icon carries a red mark).
#pragma once

#include "platform/ProblemsView.h"

#include <QIcon>
#include <QString>

class QListWidget;
class QMainWindow;
class QSystemTrayIcon;

class QtProblemsView : public ProblemsView {
public:
    /// The main window's central widget must have a box layout; the list is added at its end.
    QtProblemsView(QMainWindow& window, QSystemTrayIcon& tray);

    void showProblems(const QStringList& lines) override;

private:
    QListWidget* m_list;
    QSystemTrayIcon& m_tray;
    QString m_normalTip;
    QIcon m_normalIcon;
    QIcon m_problemIcon;
};
