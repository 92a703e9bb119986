// The help hint under the mouse: own hint, inherited hint, long part, changes only.
#include "platform/qt/HintTracker.h"
#include "platform/qt/MainWindowForm.h"

#include <QCoreApplication>
#include <QEnterEvent>
#include <QSignalSpy>

#include <gtest/gtest.h>

namespace {

class HintTrackerTest : public ::testing::Test {
protected:
    void enter(const char* name) { send(name, QEvent::Enter); }
    void leave(const char* name) { send(name, QEvent::Leave); }

    // A name equal to the form's own object name targets the form itself, since findChild searches
    // only its children.
    void send(const char* name, QEvent::Type type)
    {
        const QString objectName = QString::fromLatin1(name);
        QWidget* widget = objectName == form.objectName() ? &form : form.findChild<QWidget*>(objectName);
        ASSERT_NE(widget, nullptr) << name;
        if (type == QEvent::Enter) {
            // Enter needs a QEnterEvent that carries positions; Leave is a plain QEvent of that
            // type.
            QEnterEvent event(QPointF(1, 1), QPointF(1, 1), QPointF(1, 1));
            QCoreApplication::sendEvent(widget, &event);
        } else {
            QEvent event(type);
            QCoreApplication::sendEvent(widget, &event);
        }
    }

    MainWindowForm form;
    HintTracker tracker;
    // Built after tracker, so it records every hintChanged, with its argument, from the first step
    // on.
    QSignalSpy spy{&tracker, &HintTracker::hintChanged};
};

TEST_F(HintTrackerTest, FollowsTheMouseThroughTheForm)
{
    struct Step {
        const char* widget;
        QEvent::Type type;
        const char* hint;
    };
    // The mouse goes onto the Basic Setup page, over its edit, back to the page, over a label with a
    // hint of its own, and out of the window.
    const Step steps[] = {
        {"TabSheet1", QEvent::Enter, "#1"}, {"EDbaseDir", QEvent::Enter, "#2"}, {"EDbaseDir", QEvent::Leave, "#1"},
        {"Label1", QEvent::Enter, "#1"},    {"Label1", QEvent::Leave, "#1"},    {"Label18", QEvent::Enter, "#6"},
        {"Label18", QEvent::Leave, "#1"},   {"TabSheet1", QEvent::Leave, ""},   {"TForm1", QEvent::Leave, ""},
    };
    // Only steps that change currentHint add an entry, so the spy must show exactly one signal per
    // change and none for a step that leaves the hint as it was, such as entering Label1.
    QStringList expectedSignals;
    for (const Step& step : steps) {
        SCOPED_TRACE(step.widget);
        const QString before = tracker.currentHint();
        send(step.widget, step.type);
        EXPECT_EQ(tracker.currentHint(), QString::fromLatin1(step.hint));
        if (tracker.currentHint() != before)
            expectedSignals.append(tracker.currentHint());
    }
    QStringList raised;
    for (const QList<QVariant>& arguments : spy)
        raised.append(arguments.at(0).toString());
    EXPECT_EQ(raised, expectedSignals) << "one signal per change";
    // Also fixes the exact sequence: six changes over nine steps, ending in an empty hint when the
    // mouse leaves the page, and no further change when it then leaves the form.
    EXPECT_EQ(raised, (QStringList{QStringLiteral("#1"), QStringLiteral("#2"), QStringLiteral("#1"),
                                   QStringLiteral("#6"), QStringLiteral("#1"), QString()}));
}

TEST_F(HintTrackerTest, TakesTheLongPartOfAHint)
{
    const struct {
        const char* hint;
        const char* longPart;
    } cases[] = {{"#3", "#3"}, {"Short|#4", "#4"}, {"|#5", "#5"}, {"Short|", ""}};
    QWidget* widget = form.findChild<QWidget*>(QStringLiteral("Label1"));
    for (const auto& c : cases) {
        // Each case overwrites the same property on Label1. longHintOf returns the text after the
        // bar, the whole hint when there is no bar, and an empty string when nothing follows the
        // bar.
        widget->setProperty(HintTracker::hintProperty, QString::fromLatin1(c.hint));
        EXPECT_EQ(HintTracker::longHintOf(widget), QString::fromLatin1(c.longPart)) << c.hint;
    }
}

} // namespace
