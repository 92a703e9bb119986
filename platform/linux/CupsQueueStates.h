// Queue states from the CUPS scheduler: one Get-Printer-Attributes request per queue asked.
#pragma once

#include "platform/QueueStates.h"

class CupsQueueStates : public QueueStates {
public:
    std::optional<QueueState> stateOf(const QString& queue) const override;
};
