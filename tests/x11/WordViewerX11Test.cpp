#include "handoff/DocumentHandOff.h"

#include "handoff/KeystrokeSender.h"
#include "core/MessagePump.h"
#include "platform/linux/ProcFsProcessTable.h"
#include "platform/linux/X11WindowSystem.h"
#include "platform/linux/XTestKeyboard.h"
#include "platform/linux/XdgShell.h"
#include "platform/qt/QtClock.h"
#include "platform/qt/QtEventPump.h"
#include "tests/x11/X11Peer.h"
#include "tests/x11/XdgScratchDesktop.h"

#include <QFile>

#include <gtest/gtest.h>

namespace {

// The key recorder installed as the Word viewer: Ctrl+P opens its print dialog, its close box ends it.
class WordViewerX11Test : public ::testing::Test {
protected:
    void SetUp() override
    {
        TRELVO_REQUIRE_DISPLAY();
        ASSERT_TRUE(desktop.isValid());
        const QString viewer = desktop.path(QStringLiteral("wordview.exe"));
        ASSERT_TRUE(QFile::copy(QStringLiteral(TRELVO_BINARY_DIR "/tests/peers/key_recorder"), viewer));
        desktop.registerDefault(QStringLiteral("application/msword"),
                                viewer + QStringLiteral(" \"Letter - Word Viewer\" ") + keysFile() + QStringLiteral(" %f"));
        document = desktop.path(QStringLiteral("letter.doc"));
        QFile file(document);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly) && file.write("doc") == 3);
    }

    QString keysFile() const { return desktop.path(QStringLiteral("keys.txt")); }
    QStringList keysReceived() const
    {
        QFile in(keysFile());
        return in.open(QIODevice::ReadOnly) ? QString::fromUtf8(in.readAll()).split(u'\n', Qt::SkipEmptyParts)
                                            : QStringList();
    }

    XdgScratchDesktop desktop;
    QString document;
    QtClock clock;
    QtEventPump events;
    MessagePump pump{events, clock};
    XdgShell shell;
    ProcFsProcessTable processes;
    X11WindowSystem windows;
    XTestKeyboard keyboard;
    KeystrokeSender keys{windows, keyboard, pump};
    DocumentHandOff docprint{shell, processes, windows, keys, pump};
};

TEST_F(WordViewerX11Test, EachCopyOpensTheViewerConfirmsItsPrintDialogAndClosesIt)
{
    ASSERT_TRUE(docprint.PrintDoc(document, 2, false)) << docprint.lastMessage().toStdString();
    const QString copy[] = {QStringLiteral("C-p"), QStringLiteral("Return")};
    EXPECT_EQ(keysReceived(), (QStringList{copy[0], copy[1], copy[0], copy[1]}));
    EXPECT_FALSE(docprint.FindAppProcess(desktop.path(QStringLiteral("wordview.exe")), false));
}

} // namespace
