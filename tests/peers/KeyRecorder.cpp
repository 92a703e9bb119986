// Test peer that records the keys it receives: one line per key press in the file given as the second
// argument ("a", "A", "Tab", "C-p", "A-F4"; modifier keys themselves are not recorded). Its window is
// titled by the first argument. Ctrl+P opens a dialog transient for it, as a print dialog would.
#include "tests/peers/PeerWindow.h"

#include <X11/Xutil.h>
#include <X11/keysym.h>

#include <fstream>
#include <memory>

int main(int argc, char** argv)
{
    if (argc < 3)
        return 2;
    Display* display = XOpenDisplay(nullptr);
    if (!display)
        return 1;
    PeerWindow window(display, argv[1], "KeyRecorder");
    std::unique_ptr<PeerWindow> dialog;
    std::ofstream out(argv[2], std::ios::app);

    for (;;) {
        XEvent event;
        XNextEvent(display, &event);
        if (window.isCloseRequest(event))
            return 0;
        if (event.type != KeyPress)
            continue;
        char text[8];
        KeySym keysym = NoSymbol;
        XLookupString(&event.xkey, text, sizeof(text), &keysym, nullptr);
        if (IsModifierKey(keysym))
            continue;
        // With Ctrl held the shifted symbol is still wanted: look it up without Ctrl and Alt.
        XKeyEvent plain = event.xkey;
        plain.state &= ~(ControlMask | Mod1Mask);
        XLookupString(&plain, text, sizeof(text), &keysym, nullptr);
        std::string line;
        if (event.xkey.state & ControlMask)
            line += "C-";
        if (event.xkey.state & Mod1Mask)
            line += "A-";
        const char* name = XKeysymToString(keysym);
        line += name ? name : "?";
        out << line << std::endl;
        if ((event.xkey.state & ControlMask) && (keysym == XK_p || keysym == XK_P) && !dialog)
            dialog = std::make_unique<PeerWindow>(display, "Print", "KeyRecorderDialog", window.id());
    }
}
