// The print engine's message of the current job, held to 255 characters.
#pragma once

#include <QString>

inline constexpr int kernelMessageMaxLength = 255;

/// Shortens a longer text in its middle ("..."), so the start and the verdict at the end both stay.
QString capKernelMessage(const QString& message);
