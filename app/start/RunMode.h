// Whether this start runs with a window or without one.
#pragma once

#include <QStringList>

/// Without a window when asked for ("--headless"), or when no display can be opened and no Qt
/// platform was named; a platform named in QT_QPA_PLATFORM keeps the window (offscreen tests).
bool runsHeadless(const QStringList& arguments);
