// Messages carry full paths and can exceed the 255 characters the kernel holds.
#include "core/KernelMessage.h"

QString capKernelMessage(const QString& message)
{
    if (message.size() <= kernelMessageMaxLength)
        return message;
    const QString ellipsis = QStringLiteral("...");
    const qsizetype keep = kernelMessageMaxLength - ellipsis.size();
    qsizetype headLength = keep / 2;
    qsizetype tailStart = message.size() - (keep - headLength);
    // Never split a surrogate pair.
    if (message.at(headLength - 1).isHighSurrogate())
        --headLength;
    if (message.at(tailStart).isLowSurrogate())
        ++tailStart;
    return message.first(headLength) + ellipsis + message.sliced(tailStart);
}
