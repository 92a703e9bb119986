#include "support/HelpForHint.h"
#include "support/HelpReader.h"
#include "tests/fakes/FakeHelpView.h"
#include "tests/fakes/FakeMainView.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

class HelpReaderTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(m_dir.isValid());
        m_reader.helpFile = QStringLiteral("Trelvo.htx");
    }

    void writeHelp(const QByteArray& content, const QString& name = QStringLiteral("Trelvo.htx"))
    {
        QFile file(m_dir.filePath(name));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        file.write(content);
    }

    QTemporaryDir m_dir;
    FakeHelpView m_view;
    HelpReader m_reader{m_view, m_dir.filePath(QStringLiteral("trelvo"))};
};

TEST_F(HelpReaderTest, ParagraphLinesGetOneSpaceInFrontAndEndAtTheNextMarker)
{
    struct Case {
        const char* name;
        QByteArray file;
        QString key;
        QStringList shown;
    };
    const QString helpText = QStringLiteral("Help text");
    const Case cases[] = {
        {"word and empty line", "#1\nword\n\n#2\n", QStringLiteral("#1"), {QStringLiteral(" word"), QStringLiteral(" ")}},
        {"last paragraph runs to the end", "#1\na\n#2\nb\nc\n", QStringLiteral("#2"), {QStringLiteral(" b"), QStringLiteral(" c")}},
        {"carriage returns are no part of a line", "#1\r\nx y\r\n#2\r\n", QStringLiteral("#1"), {QStringLiteral(" x y")}},
        {"first occurrence wins", "#1\nfirst\n#1\nsecond\n", QStringLiteral("#1"), {QStringLiteral(" first")}},
        {"any first character is the marker", "@a\none\n#1\ntwo\n@b\n", QStringLiteral("@a"), {QStringLiteral(" one"), QStringLiteral(" #1"), QStringLiteral(" two")}},
        {"a found paragraph without lines empties the view", "#1\n#2\nx\n", QStringLiteral("#1"), {}},
        {"a last line without line end keeps its characters", "#1\nend", QStringLiteral("#1"), {QStringLiteral(" end")}},
        {"first line empty: no marker, nothing found", "\n#1\nword\n", QStringLiteral("#1"), {helpText}},
        {"keys match exactly: case", "#a\nword\n", QStringLiteral("#A"), {helpText}},
        {"keys match exactly: trailing blank counts", "#1 \nword\n", QStringLiteral("#1"), {helpText}},
        {"a marker line is no key of another marker", "#12\nword\n", QStringLiteral("#1"), {helpText}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        FakeHelpView view;
        HelpReader reader(view, m_dir.filePath(QStringLiteral("trelvo")));
        reader.helpFile = QStringLiteral("Trelvo.htx");
        writeHelp(c.file);
        reader.GetParagraph(c.key);
        EXPECT_EQ(view.lines(), c.shown);
        EXPECT_EQ(reader.Paragraph(), c.key);
    }
}

TEST_F(HelpReaderTest, TheKeyShownIsNotReadAgain)
{
    writeHelp("#1\none\n#2\ntwo\n");
    m_reader.GetParagraph(QStringLiteral("#2"));
    writeHelp("#1\none\n#2\nchanged\n");
    m_reader.GetParagraph(QStringLiteral("#2"));
    EXPECT_EQ(m_view.lines(), QStringList{QStringLiteral(" two")});
    EXPECT_EQ(m_view.updates(), 1);

    m_reader.GetParagraph(QStringLiteral("#1"));
    m_reader.GetParagraph(QStringLiteral("#2"));
    EXPECT_EQ(m_view.lines(), QStringList{QStringLiteral(" changed")});
}

TEST_F(HelpReaderTest, AKeyNotFoundLeavesTheViewAndIsLookedForAgain)
{
    writeHelp("#1\none\n");
    m_reader.GetParagraph(QStringLiteral("#1"));
    m_reader.GetParagraph(QStringLiteral("#9"));
    EXPECT_EQ(m_view.lines(), QStringList{QStringLiteral(" one")});

    writeHelp("#1\none\n#9\nnine\n");
    m_reader.GetParagraph(QStringLiteral("#9"));
    EXPECT_EQ(m_view.lines(), QStringList{QStringLiteral(" nine")});
}

TEST_F(HelpReaderTest, ARelativeNameIsLookedForBesideTheProgramNotInTheWorkingDirectory)
{
    QTemporaryDir elsewhere;
    QFile decoy(elsewhere.filePath(QStringLiteral("Trelvo.htx")));
    ASSERT_TRUE(decoy.open(QIODevice::WriteOnly));
    decoy.write("#1\ndecoy\n");
    decoy.close();
    const QString previous = QDir::currentPath();
    QDir::setCurrent(elsewhere.path());

    writeHelp("#1\nbeside the program\n");
    m_reader.GetParagraph(QStringLiteral("#1"));
    QDir::setCurrent(previous);
    EXPECT_EQ(m_view.lines(), QStringList{QStringLiteral(" beside the program")});
}

TEST_F(HelpReaderTest, AnAbsolutePathIsUsedAsItIs)
{
    QTemporaryDir other;
    const QString path = other.filePath(QStringLiteral("other.htx"));
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write("#1\nfrom the absolute path\n");
    file.close();
    writeHelp("#1\nbeside the program\n");

    m_reader.helpFile = path;
    m_reader.GetParagraph(QStringLiteral("#1"));
    EXPECT_EQ(m_view.lines(), QStringList{QStringLiteral(" from the absolute path")});
}

TEST_F(HelpReaderTest, MissingFileOrProgramPathWithoutFolderIsSilent)
{
    m_reader.GetParagraph(QStringLiteral("#1"));
    EXPECT_EQ(m_view.updates(), 0);

    writeHelp("#1\none\n");
    FakeHelpView view;
    HelpReader bareName(view, QStringLiteral("trelvo"));
    bareName.helpFile = QStringLiteral("Trelvo.htx");
    bareName.GetParagraph(QStringLiteral("#1"));
    EXPECT_EQ(view.updates(), 0);
}

TEST_F(HelpReaderTest, HintChangesShowTheWindowAndAskForTheLongPart)
{
    writeHelp("#1\none\n#2\ntwo\n");
    FakeMainView mainView;
    mainView.hideWindow(Window::Help);
    HelpForHint help(mainView, m_reader);

    help.ShowHelpForHint(QStringLiteral("short|#2"));
    EXPECT_TRUE(mainView.isWindowVisible(Window::Help));
    EXPECT_EQ(m_view.lines(), QStringList{QStringLiteral(" two")});

    help.ShowHelpForHint(QStringLiteral("#1"));
    EXPECT_EQ(m_view.lines(), QStringList{QStringLiteral(" one")});

    // Leaving a control: the empty hint finds nothing, but the closed window pops up again.
    mainView.hideWindow(Window::Help);
    help.ShowHelpForHint(QString());
    EXPECT_TRUE(mainView.isWindowVisible(Window::Help));
    EXPECT_EQ(m_view.lines(), QStringList{QStringLiteral(" one")});
}

} // namespace
