/*
 * Builds a scratch XDG desktop under a temporary root, pointing the four XDG config and data
 * variables there and restoring them afterwards, and checks how XdgShell picks an application for
 * a file and starts it. desktop() writes a .desktop entry with an Exec line and MIME types.
 * recorder() writes a shell script that dumps its arguments into argv.txt, and recordedArgs()
 * waits for that file and reads it back. The last test checks DesktopEntry's splitting of Exec
 * lines on its own.
 */
#include "platform/linux/DesktopEntry.h"
#include "platform/linux/XdgShell.h"

#include <QDeadlineTimer>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QThread>

#include <gtest/gtest.h>

namespace {

// A scratch XDG desktop: applications, mimeapps.list and a program that writes its argv to a file.
class XdgShellTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(root.isValid());
        for (const char* name : {"XDG_CONFIG_HOME", "XDG_DATA_HOME", "XDG_CONFIG_DIRS", "XDG_DATA_DIRS"})
            saved.append({name, qgetenv(name)});
        qputenv("XDG_CONFIG_HOME", path("config").toUtf8());
        qputenv("XDG_DATA_HOME", path("data").toUtf8());
        qputenv("XDG_CONFIG_DIRS", path("etc").toUtf8());
        // The system's share stays last: the MIME database lives there.
        qputenv("XDG_DATA_DIRS", path("share").toUtf8() + ":/usr/share");
        for (const char* dir : {"config", "data/applications", "etc", "share/applications", "bin", "docs"})
            ASSERT_TRUE(QDir().mkpath(path(dir)));
    }
    void TearDown() override
    {
        for (const auto& [name, value] : saved)
            value.isNull() ? qunsetenv(name) : qputenv(name, value);
    }

    QString path(const char* relative) const { return root.filePath(QLatin1StringView(relative)); }
    void write(const QString& file, const QByteArray& text, bool executable = false)
    {
        QFile out(file);
        ASSERT_TRUE(out.open(QIODevice::WriteOnly));
        out.write(text);
        out.close();
        if (executable)
            out.setPermissions(out.permissions() | QFile::ExeOwner);
    }
    // A program that records its arguments, one per line, into argv.txt.
    QString recorder(const char* name)
    {
        const QString program = path("bin") + u'/' + QLatin1StringView(name);
        // The whole loop is redirected to argv.txt, so the file is created before any line is
        // written, and each run overwrites the previous record.
        write(program, "#!/bin/sh\nfor a in \"$@\"; do printf '%s\\n' \"$a\"; done > \"" + path("argv.txt").toUtf8() + "\"\n",
              true);
        return program;
    }
    void desktop(const char* dir, const char* id, const QByteArray& exec, const char* mimeTypes)
    {
        write(path(dir) + u'/' + QLatin1StringView(id),
              "[Desktop Entry]\nType=Application\nName=X\nExec=" + exec + "\nMimeType=" + mimeTypes + "\n");
    }
    QStringList recordedArgs()
    {
        QFile in(path("argv.txt"));
        QDeadlineTimer deadline(5000);
        // Polls up to 5 s in 20 ms steps; if the file never appears, a single marker entry is
        // returned so that comparisons fail visibly.
        while (!in.exists() && !deadline.hasExpired())
            QThread::msleep(20);
        QThread::msleep(50); // the script may still be writing
        if (!in.open(QIODevice::ReadOnly))
            return {QStringLiteral("<not started>")};
        return QString::fromUtf8(in.readAll()).split(u'\n', Qt::SkipEmptyParts);
    }

    QTemporaryDir root;
    QList<std::pair<const char*, QByteArray>> saved;
    XdgShell shell;
};

TEST_F(XdgShellTest, DefaultApplicationComesFromMimeappsListBeforeDeclaredTypes)
{
    const QString viewer = recorder("viewer");
    const QString other = recorder("other");
    // aaa-other sorts before viewer by name, and its Exec carries a full path, so it wins while no
    // mimeapps.list exists.
    desktop("share/applications", "aaa-other.desktop", other.toUtf8() + " %f", "application/pdf;");
    desktop("share/applications", "viewer.desktop", "viewer --page 1 %U", "application/pdf;");
    write(path("docs/a.pdf"), "%PDF-1.4\n");

    // Without a default the first entry declaring the type, by name.
    EXPECT_EQ(shell.findExecutable(path("docs/a.pdf")), other);

    // missing.desktop has no entry and must be skipped; viewer.desktop's Exec names a bare viewer,
    // found only once bin is put at the front of PATH.
    write(path("config/mimeapps.list"), "[Default Applications]\napplication/pdf=missing.desktop;viewer.desktop;\n");
    qputenv("PATH", path("bin").toUtf8() + ':' + qgetenv("PATH"));
    EXPECT_EQ(shell.findExecutable(path("docs/a.pdf")), viewer);
    // An unknown extension matches no MIME type with an application, so no executable is found.
    EXPECT_TRUE(shell.findExecutable(path("docs/a.unknownext")).isEmpty());
}

TEST_F(XdgShellTest, OpenPassesTheFileAsOneArgumentWithoutAnyShell)
{
    const QString viewer = recorder("viewer");
    desktop("data/applications", "viewer.desktop", "\"" + viewer.toUtf8() + "\" --page 1 %U", "application/pdf;");
    // The name holds quotes, a command substitution and a semicolon; recording it as one argument,
    // and pwned never being created, shows that no shell parsed it.
    const QString tricky = path("docs") + QStringLiteral("/a \"b\" $(touch pwned); c.pdf");
    write(tricky, "%PDF-1.4\n");

    // execute succeeds when its result lies above Shell::failureLimit and fails at or below it.
    EXPECT_GT(shell.execute(QStringLiteral("open"), tricky, Shell::Show::Hidden), Shell::failureLimit);
    EXPECT_EQ(recordedArgs(), (QStringList{QStringLiteral("--page"), QStringLiteral("1"), tricky}));
    EXPECT_FALSE(QFile::exists(QStringLiteral("pwned")));
}

TEST_F(XdgShellTest, PrintUsesTheOfficePrintModeAndFailsForOtherApplications)
{
    const QString office = recorder("soffice");
    // Started through a symlink, as /usr/bin/libreoffice is; the executable found is the real file.
    ASSERT_TRUE(QFile::link(office, path("bin/libreoffice")));
    desktop("data/applications", "writer.desktop", path("bin/libreoffice").toUtf8() + " --writer %U",
            "application/msword;");
    desktop("data/applications", "viewer.desktop", recorder("viewer").toUtf8() + " %f", "application/pdf;");
    const QString doc = path("docs/letter.doc");
    write(doc, "doc");
    write(path("docs/a.pdf"), "%PDF-1.4\n");

    // The entry starts libreoffice, a symlink, yet findExecutable reports the real soffice file it
    // points to.
    EXPECT_EQ(shell.findExecutable(doc), office);
    EXPECT_GT(shell.execute(QStringLiteral("print"), doc, Shell::Show::MinimizedNoActivate), Shell::failureLimit);
    // The print verb runs the office program with -p and the file, dropping the entry's own
    // --writer argument.
    EXPECT_EQ(recordedArgs(), (QStringList{QStringLiteral("-p"), doc}));

    // The PDF's application is no office suite, and none.doc does not exist, so both prints fail.
    EXPECT_LE(shell.execute(QStringLiteral("print"), path("docs/a.pdf"), Shell::Show::MinimizedNoActivate),
              Shell::failureLimit);
    EXPECT_LE(shell.execute(QStringLiteral("print"), path("docs/none.doc"), Shell::Show::MinimizedNoActivate),
              Shell::failureLimit);

    // The office suite is told the queue, so the user's default printer need not change.
    EXPECT_TRUE(shell.canPrintTo(doc));
    // The old record is removed so that recordedArgs waits for this run instead of reading the
    // previous one.
    QFile::remove(path("argv.txt"));
    EXPECT_GT(shell.printTo(doc, QStringLiteral("office-laser"), Shell::Show::MinimizedNoActivate), Shell::failureLimit);
    EXPECT_EQ(recordedArgs(), (QStringList{QStringLiteral("--pt"), QStringLiteral("office-laser"), doc}));
    EXPECT_FALSE(shell.canPrintTo(path("docs/a.pdf")));
    // For a file whose application cannot print to a queue, printTo returns noAssociation.
    EXPECT_EQ(shell.printTo(path("docs/a.pdf"), QStringLiteral("office-laser"), Shell::Show::MinimizedNoActivate),
              Shell::noAssociation);
}

TEST_F(XdgShellTest, OpenRunsProgramsButNeverADocumentThatLooksLikeOne)
{
    const QString program = recorder("tool");
    // An executable given to open is run directly, without arguments.
    EXPECT_GT(shell.execute(QStringLiteral("open"), program, Shell::Show::Hidden), Shell::failureLimit);
    EXPECT_TRUE(recordedArgs().isEmpty());

    // A script dropped as a document with the execute bit set is opened with its application.
    desktop("data/applications", "viewer.desktop", recorder("viewer").toUtf8() + " %f", "application/msword;");
    const QString evil = path("docs/evil.doc");
    // evil.doc carries a shebang and the execute bit, yet it must reach its MIME application as a
    // document; the missing pwned file shows the script never ran.
    write(evil, "#!/bin/sh\ntouch \"" + path("pwned").toUtf8() + "\"\n", true);
    QFile::remove(path("argv.txt"));
    EXPECT_GT(shell.execute(QStringLiteral("open"), evil, Shell::Show::Hidden), Shell::failureLimit);
    EXPECT_EQ(recordedArgs(), QStringList{evil});
    EXPECT_FALSE(QFile::exists(path("pwned")));
}

TEST(DesktopEntryTest, ExecLinesSplitAndFillInTheFile)
{
    struct Case {
        QString exec;
        QStringList command;
    };
    const QString file = QStringLiteral("/d/x y.doc");
    // %f, %u and %U become the file, a line with no field code gets the file appended, %i, %c and
    // %k vanish, %F becomes the file, escaped quotes survive inside a quoted argument, and %%
    // becomes a single %.
    const Case cases[] = {
        {QStringLiteral("app %f"), {QStringLiteral("app"), file}},
        {QStringLiteral("app --new %U --x"), {QStringLiteral("app"), QStringLiteral("--new"), file, QStringLiteral("--x")}},
        {QStringLiteral("app"), {QStringLiteral("app"), file}},
        {QStringLiteral("\"/opt/my app/run\" %i %c %k %F"), {QStringLiteral("/opt/my app/run"), file}},
        {QStringLiteral("app \"a \\\"q\\\" b\" 100%% %u"), {QStringLiteral("app"), QStringLiteral("a \"q\" b"), QStringLiteral("100%"), file}},
    };
    for (const Case& c : cases) {
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("e.desktop"));
        QFile out(path);
        ASSERT_TRUE(out.open(QIODevice::WriteOnly));
        // The action section's Exec=other must be ignored; only the main entry's Exec is used.
        out.write("[Desktop Entry]\nExec=" + c.exec.toUtf8() + "\n[Desktop Action x]\nExec=other\n");
        out.close();
        EXPECT_EQ(DesktopEntry::load(path).commandFor(file), c.command) << c.exec.toStdString();
    }
}

} // namespace
