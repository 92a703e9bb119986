// What the copies dialog reports to its logic, named after the form's handlers.
#pragma once

class CopiesDialogEvents {
public:
    virtual ~CopiesDialogEvents() = default;

    /// The window's close box closed the dialog.
    virtual void closed() = 0;
    /// The countdown timer fired.
    virtual void countDownOneSecond() = 0;
    /// The copies field changed, by the operator or by program.
    virtual void restartCountdown() = 0;
    /// The operator clicked "Countdown enabled"; the box already shows its new state.
    virtual void toggleCountdown() = 0;
    virtual void abortPrintOut() = 0;
    /// The dialog's size changed while it was shown.
    virtual void placeBottomControls() = 0;
};
