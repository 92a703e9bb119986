#include "support/HelpReader.h"
#include "tests/fakes/FakeHelpView.h"

#include <gtest/gtest.h>

namespace {

TEST(HelpFileTest, TheShippedHelpFileExplainsEveryHintOfTheMainWindow)
{
    FakeHelpView view;
    HelpReader reader(view, QStringLiteral(TRELVO_SOURCE_DIR "/data/trelvo"));
    reader.helpFile = QStringLiteral("Trelvo.htx");
    for (int key = 1; key <= 12; ++key) {
        SCOPED_TRACE(key);
        const int before = view.updates();
        reader.GetParagraph(QStringLiteral("#%1").arg(key));
        ASSERT_EQ(view.updates(), before + 1);
        EXPECT_GE(view.lines().size(), 3);
        for (const QString& line : view.lines())
            EXPECT_LE(line.size(), 254);
    }
}

} // namespace
