/*
 * Checks that QtProblemsView, built on a main window and a tray icon, adds a hidden problem list
 * to the window and drives the list and the tray from showProblems. A non-empty list shows its
 * lines, appends them to the tray tooltip and changes the tray icon; an empty list hides and
 * clears the list and restores the original tooltip and icon.
 */
#include "platform/qt/QtProblemsView.h"

#include "platform/qt/TrelvoIcon.h"

#include <QListWidget>
#include <QMainWindow>
#include <QSystemTrayIcon>
#include <QVBoxLayout>

#include <gtest/gtest.h>

TEST(QtProblemsViewTest, TheListAndTheTray_ShowProblemsOnlyWhileThereAreAny)
{
    QMainWindow window;
    auto* central = new QWidget(&window);
    new QVBoxLayout(central);
    window.setCentralWidget(central);
    QSystemTrayIcon tray(trelvoIcon());
    tray.setToolTip(QStringLiteral("Trelvo Main Window"));
    // QIcon has no equality operator, so the icon is compared as a 32 by 32 image, and this
    // snapshot is the baseline for both the change and the restore.
    const QImage normalIcon = tray.icon().pixmap(32, 32).toImage();
    QtProblemsView view(window, tray);
    window.show();

    auto* list = window.findChild<QListWidget*>(QStringLiteral("ProblemList"));
    ASSERT_NE(list, nullptr);
    EXPECT_FALSE(list->isVisible());

    view.showProblems({QStringLiteral("2013-03-14 09:05  queue Office stopped"), QStringLiteral("2013-03-14 09:06  printer Office reports offline-report")});
    EXPECT_TRUE(list->isVisible());
    ASSERT_EQ(list->count(), 2);
    EXPECT_EQ(list->item(1)->text(), QStringLiteral("2013-03-14 09:06  printer Office reports offline-report"));
    // The tooltip is the base text followed by each problem on its own line, with no trailing
    // newline.
    EXPECT_EQ(tray.toolTip(), QStringLiteral("Trelvo Main Window\n2013-03-14 09:05  queue Office stopped\n"
                                             "2013-03-14 09:06  printer Office reports offline-report"));
    EXPECT_NE(tray.icon().pixmap(32, 32).toImage(), normalIcon);

    view.showProblems({});
    EXPECT_FALSE(list->isVisible());
    EXPECT_EQ(list->count(), 0);
    EXPECT_EQ(tray.toolTip(), QStringLiteral("Trelvo Main Window"));
    EXPECT_EQ(tray.icon().pixmap(32, 32).toImage(), normalIcon);
}
