// Page arithmetic: a length in millimetres at a resolution, in printer dots.
#pragma once

#include <QtGlobal>

/// dpi × mm × 10 / 254 in 32-bit integers, product first, the division truncating.
qint32 pageDots(qint32 dpi, qint32 mm);
