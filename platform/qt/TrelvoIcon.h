// The program's pictures drawn in code: the window and tray icon, and the print progress arrow.
#pragma once

#include <QIcon>
#include <QPixmap>

/// A printer with a sheet coming out, at the usual icon sizes.
QIcon trelvoIcon();
/// A green arrow pointing down, filling the given size.
QPixmap downArrowPixmap(QSize size);
