// Pre-wraps very long lines of plain text for printing: the layout's cost grows with the square of
// a paragraph's length, so one line of megabytes would hold the cycle for hours.
#pragma once

#include <QString>

/// Lines up to longLine characters are left to the layout. Longer ones are broken into lines of at
/// most columns characters, after the last blank that fits or, without one, anywhere, as the layout
/// would wrap them in a fixed-pitch font; blanks at a break stay at the end of the line.
QString breakLongLines(const QString& text, qsizetype columns);

constexpr qsizetype longLine = 2000;
