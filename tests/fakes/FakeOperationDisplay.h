// Operation display that counts what it was asked to do.
#pragma once

#include "core/OperationDisplay.h"

struct FakeOperationDisplay : OperationDisplay {
    void ShowOperationState() override { ++stateShown; }
    void minimizeToTray() override { ++minimized; }
    void showFromTray() override { ++shownFromTray; }

    int stateShown = 0;
    int minimized = 0;
    int shownFromTray = 0;
};
