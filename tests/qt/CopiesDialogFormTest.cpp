/*
 * Drives the real Qt copies form through the CopiesDialog that controls it. The fixture connects
 * the form's events to the dialog and counts each save of the layout through the callback it hands
 * the dialog. The tests show the dialog, act on its widgets by object name, and check what the
 * dialog reports: visibility, copies, whether the job is aborted, and how often the layout was
 * saved.
 */
#include "config/CopiesDialog.h"
#include "platform/qt/CopiesDialogForm.h"
#include "tests/fakes/FakeMainView.h"

#include <QCheckBox>
#include <QImage>
#include <QLabel>
#include <QPushButton>
#include <QSpinBox>
#include <QKeySequence>
#include <QTemporaryDir>
#include <QTest>

#include <gtest/gtest.h>

namespace {

class CopiesDialogFormTest : public ::testing::Test {
protected:
    // Without setEvents the form's user actions would not reach m_dialog.
    void SetUp() override { m_form.setEvents(&m_dialog); }
    template <typename T> T* child(const char* name) { return m_form.findChild<T*>(QLatin1StringView(name)); }

    FakeMainView m_mainView;
    CopiesDialogForm m_form;
    int m_saves = 0;
    // Declared after m_form and m_saves because it is constructed with references to them; the
    // callback counts layout saves.
    CopiesDialog m_dialog{m_form, m_mainView, [this] { ++m_saves; }};
};

TEST_F(CopiesDialogFormTest, ShowsTheCountdownAndTheCopiesAndStaysOnTop)
{
    // show(7, 3) opens with a 7-second countdown and 3 copies, which the label text and spin box
    // reflect.
    m_dialog.show(7, 3);
    EXPECT_TRUE(m_form.isVisible());
    EXPECT_EQ(m_form.windowTitle(), QStringLiteral("Trelvo: Change number of copies ?"));
    EXPECT_TRUE(m_form.windowFlags() & Qt::WindowStaysOnTopHint);
    EXPECT_EQ(child<QLabel>("Label1")->text(), QStringLiteral("Printout starts in 7 seconds..."));
    EXPECT_EQ(child<QSpinBox>("SEnumberOfCopies")->value(), 3);
    EXPECT_TRUE(m_form.isTimerRunning());

    // The operator types another number: the countdown starts again from its full length.
    m_dialog.countDownOneSecond();
    child<QSpinBox>("SEnumberOfCopies")->setValue(5);
    EXPECT_EQ(m_dialog.secondsLeft, 7);
    EXPECT_EQ(m_dialog.copies(), 5);
}

TEST_F(CopiesDialogFormTest, UncheckingPausesAndTheCloseBoxSavesTheChangedLayout)
{
    m_dialog.show(10, 1);
    // Unchecking the countdown box stops the timer and empties the countdown label.
    child<QCheckBox>("CBcountdown")->click();
    EXPECT_FALSE(m_form.isTimerRunning());
    EXPECT_TRUE(child<QLabel>("Label1")->text().isEmpty());

    // The close box hides the dialog without aborting and saves the layout once, keeping the
    // countdown switched off.
    m_form.close();
    EXPECT_FALSE(m_dialog.isVisible());
    EXPECT_FALSE(m_dialog.abortJob());
    EXPECT_EQ(m_saves, 1);
    EXPECT_FALSE(m_form.isCountdownEnabled());
}

TEST_F(CopiesDialogFormTest, TheAbortButtonHidesTheDialogWithAbortSet)
{
    m_dialog.show(10, 1);
    // The abort button hides the dialog with abort set, stops the timer and saves nothing.
    child<QPushButton>("BNnoPrintout")->click();
    EXPECT_FALSE(m_dialog.isVisible());
    EXPECT_TRUE(m_dialog.abortJob());
    EXPECT_FALSE(m_form.isTimerRunning());
    EXPECT_EQ(m_saves, 0);
}

TEST_F(CopiesDialogFormTest, AResizeKeepsAbortButtonAndWarningAtTheBottom)
{
    m_dialog.show(10, 1);
    // Bottom widgets follow the height: with a height of 400 the abort button sits at 330 and the
    // warning label at 290.
    m_form.resize(600, 400);
    const int height = m_form.geometry().height();
    EXPECT_EQ(child<QPushButton>("BNnoPrintout")->y(), height - 70);
    EXPECT_EQ(child<QLabel>("Label4")->y(), height - 110);
    m_form.close();
    EXPECT_EQ(m_saves, 1);
}

TEST_F(CopiesDialogFormTest, APictureIsPreviewedAndTheNextJobStartsWithoutIt)
{
    QTemporaryDir dir;
    const QString picture = dir.filePath(QStringLiteral("scan.png"));
    QImage image(40, 20, QImage::Format_RGB32);
    image.fill(Qt::blue);
    ASSERT_TRUE(image.save(picture));

    m_dialog.show(10, 1);
    // A 40 by 20 picture is shown scaled with its 2:1 proportions, allowing one pixel of rounding.
    m_dialog.loadPreview(picture);
    const QPixmap shown = child<QLabel>("Image")->pixmap();
    ASSERT_FALSE(shown.isNull());
    // Scaled into the picture area with its proportions kept.
    EXPECT_NEAR(shown.width(), 2 * shown.height(), 1);
    m_form.close();

    // Showing the dialog again starts with an empty picture.
    m_dialog.show(10, 1);
    EXPECT_TRUE(child<QLabel>("Image")->pixmap().isNull());
}

TEST_F(CopiesDialogFormTest, ReturnAndEscapeStartThePrintOutAsTheCloseBoxAndOnlyTheAbortButtonAborts)
{
    struct Case {
        const char* focus;
        Qt::Key key;
        bool aborted;
    };
    // Return, Enter and Escape end the dialog without aborting wherever the focus is, and only
    // Return on the abort button aborts; Escape on it still prints.
    const Case cases[] = {
        {"SEnumberOfCopies", Qt::Key_Return, false}, {"SEnumberOfCopies", Qt::Key_Enter, false},
        {"SEnumberOfCopies", Qt::Key_Escape, false}, {"CBcountdown", Qt::Key_Return, false},
        {"BNnoPrintout", Qt::Key_Escape, false},     {"BNnoPrintout", Qt::Key_Return, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.focus) + " " + QKeySequence(c.key).toString().toStdString());
        m_dialog.show(10, 1);
        m_form.activateWindow();
        // Waits for the form to be active so key events reach the focused widget.
        ASSERT_TRUE(QTest::qWaitForWindowActive(&m_form));
        QWidget* focus = child<QWidget>(c.focus);
        focus->setFocus();
        // Before Return in the spin box a digit is typed, so Return is pressed on an edited value.
        if (c.key == Qt::Key_Return && focus == child<QWidget>("SEnumberOfCopies"))
            QTest::keyClicks(focus, QStringLiteral("3"));
        QTest::keyClick(focus, c.key);
        EXPECT_FALSE(m_dialog.isVisible());
        EXPECT_EQ(m_dialog.abortJob(), c.aborted);
    }
    // The number typed before Return is the one printed.
    m_dialog.show(10, 1);
    // The digit typed before Return must be the copies count the dialog reports.
    QTest::keyClicks(child<QWidget>("SEnumberOfCopies"), QStringLiteral("4"));
    QTest::keyClick(child<QWidget>("SEnumberOfCopies"), Qt::Key_Return);
    EXPECT_EQ(m_dialog.copies(), 4);
}

TEST_F(CopiesDialogFormTest, NamesTheFileAndFolderItAsksAbout)
{
    // The label must show both the file name and the folder it lies in.
    m_dialog.setFile(QStringLiteral("/srv/print/Laser_Jet/invoice.pdf"));
    m_dialog.show(10, 1);
    const QString shown = child<QLabel>("LBfile")->text();
    EXPECT_TRUE(shown.contains(QStringLiteral("invoice.pdf"))) << shown.toStdString();
    EXPECT_TRUE(shown.contains(QStringLiteral("/srv/print/Laser_Jet"))) << shown.toStdString();
}

} // namespace
