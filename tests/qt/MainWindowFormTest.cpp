// The main window as the operator meets it: captions that describe Linux and CUPS, and a close box
// that does something.
#include "platform/qt/MainWindowForm.h"

#include <QAbstractButton>
#include <QGroupBox>
#include <QLabel>

#include <gtest/gtest.h>

namespace {

TEST(MainWindowFormTest, NoCaptionNamesAWindowsFacilityOrCarriesAKnownTypo)
{
    MainWindowForm form;
    QStringList captions;
    // Label texts, button texts and group box titles together make up the captions the operator
    // reads.
    for (const QLabel* label : form.findChildren<QLabel*>())
        captions.append(label->text());
    for (const QAbstractButton* button : form.findChildren<QAbstractButton*>())
        captions.append(button->text());
    for (const QGroupBox* box : form.findChildren<QGroupBox*>())
        captions.append(box->title());
    // Guards against a form that built few or no widgets, for which the word checks below would
    // pass without testing anything.
    ASSERT_GT(captions.size(), 50);
    for (const QString& caption : captions) {
        for (const char* word : {"Windows", "WinAPI", "VCL", "dimesions", "trucated"})
            EXPECT_FALSE(caption.contains(QLatin1StringView(word))) << caption.toStdString();
    }
}

TEST(MainWindowFormTest, TheCloseBoxMinimisesInsteadOfDoingNothing)
{
    MainWindowForm form;
    form.show();
    // close returns false when the close is refused; the window is minimised and stays visible
    // instead of closing.
    EXPECT_FALSE(form.close());
    EXPECT_TRUE(form.isMinimized());
    EXPECT_TRUE(form.isVisible()) << "still running and reachable";
}

} // namespace
