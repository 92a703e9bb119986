// The record's copies stand as the answer at once.
#include "config/UnattendedCopies.h"

void UnattendedCopies::show(int, int copies)
{
    m_copies = copies;
}
