// A display to test on and a file where the key_recorder peer writes every key it receives, one a line.
#pragma once

#include "platform/linux/X11WindowSystem.h"
#include "tests/x11/X11Peer.h"

#include <QFile>
#include <QStringList>
#include <QTemporaryDir>

#include <gtest/gtest.h>

class KeyRecorderFixture : public ::testing::Test {
protected:
    void SetUp() override
    {
        TRELVO_REQUIRE_DISPLAY();
        ASSERT_TRUE(dir.isValid());
    }
    QString keysFile() const { return dir.filePath(QStringLiteral("keys.txt")); }
    QStringList keysReceived() const
    {
        QFile in(keysFile());
        return in.open(QIODevice::ReadOnly) ? QString::fromUtf8(in.readAll()).split(u'\n', Qt::SkipEmptyParts)
                                            : QStringList();
    }

    QTemporaryDir dir;
    X11WindowSystem windows;
};
