// Integer arithmetic that truncates, as the 32-bit product the printer records were made with.
#include "core/PageDots.h"

qint32 pageDots(qint32 dpi, qint32 mm)
{
    // Unsigned arithmetic wraps as the 32-bit product does, without undefined overflow.
    const auto product = static_cast<qint32>(static_cast<quint32>(dpi) * static_cast<quint32>(mm) * 10U);
    return product / 254;
}
