/*
 * Starts a real shell through DetachedProgramStarter and reads back what it wrote. It checks that
 * arguments reach the program as separate, unexpanded words, that given variables are added to the
 * inherited environment, and that start returns without waiting. Starting a missing program or an
 * empty command line fails.
 */
#include "platform/linux/DetachedProgramStarter.h"

#include <QElapsedTimer>
#include <QFile>
#include <QTemporaryDir>
#include <QThread>

#include <gtest/gtest.h>

namespace {
// Polls every 20 ms for up to 10 s and returns content only once it ends with the end marker, so a
// half-written file is never taken; empty means the wait ran out.
QByteArray waitForFile(const QString& path)
{
    QElapsedTimer timer;
    timer.start();
    while (timer.elapsed() < 10000) {
        QFile file(path);
        if (file.open(QIODevice::ReadOnly)) {
            const QByteArray content = file.readAll();
            if (content.endsWith("end\n"))
                return content;
        }
        QThread::msleep(20);
    }
    return {};
}
} // namespace

TEST(DetachedProgramStarterTest, ArgumentsArriveAsGiven_TheEnvironmentIsAdded_AndNothingWaits)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString out = dir.filePath(QStringLiteral("out"));
    // The script stands for the operator's program; its own arguments must arrive untouched.
    const QString script = QStringLiteral("sleep 1; printf '%s|%s|%s|%s\\nend\\n' \"$1\" \"$2\" \"$TRELVO_SUBJECT\" \"$HOME\" > \"$3\"");
    DetachedProgramStarter starter;
    QElapsedTimer timer;
    timer.start();
    // With sh -c the word after the script becomes $0 and the next ones $1 to $3, so the
    // substitution, semicolon and star arrive as the script's data, not as shell syntax.
    ASSERT_TRUE(starter.start({QStringLiteral("/bin/sh"), QStringLiteral("-c"), script, QStringLiteral("alert"), QStringLiteral("a b; $(touch x)"), QStringLiteral("*"), out},
                              {{QStringLiteral("TRELVO_SUBJECT"), QStringLiteral("Office \"2\"")}}));
    // The script sleeps one second first, so a start returning under 900 ms shows no waiting.
    EXPECT_LT(timer.elapsed(), 900) << "the start does not wait for the program";

    const QByteArray content = waitForFile(out);
    EXPECT_EQ(content, "a b; $(touch x)|*|Office \"2\"|" + qgetenv("HOME") + "\nend\n");

    EXPECT_FALSE(starter.start({dir.filePath(QStringLiteral("no-such-program"))}, {}));
    EXPECT_FALSE(starter.start({}, {}));
}
