// The main window's controls and tabs, named exactly as the form's objectNames.
#pragma once

#include <QLatin1StringView>
#include <QString>

#include <array>

// clang-format off
#define TRELVO_CONTROLS(X) \
    /* Main Window tab */ \
    X(BNstartStop) X(Panel) X(BNquit) X(BNminimize) X(CBshowifprinting) X(LBnextcheck) X(LBfolders2) \
    X(LBprinters2) X(LBdefaultPrinter) X(ArrowDown) X(LBprinting) X(PNfileinfo) X(LBfilename) \
    X(LBdeleted) X(Quittungen) X(StatusBar1) X(OEMlogo) X(REdit) \
    /* tabs, in the page control's order */ \
    X(TabSheet1) X(TabSheet2) X(TabSheet4) X(TabSheet3) \
    /* Basic Setup */ \
    X(EDbaseDir) X(BNchooseDir) X(LBchoose) X(SEfreq) X(CBminimize) X(Image7) \
    /* Printers / Folders */ \
    X(LBprinters) X(LBfolders) X(PanelFolderSettings) X(EDprinterPath) X(BNcheckPrinter) X(LBcheck) \
    X(LBdpiX) X(LBdpiY) X(EDwidthmm) X(EDheightmm) X(LBwidthdots) X(LBheightdots) X(BNreset) \
    X(CBstretch1) X(CBnever) X(CBlandscape) X(CBportrait) X(SEborder) X(EDstart) X(EDstop) \
    X(SEcopies) X(CBask4copies) X(SEwait2autostart) X(EDprinterDir) X(BNaddPrinter) \
    /* Advanced Settings */ \
    X(CB1) X(CB2) X(CB3) X(CB4) X(CB5) X(SElogMaxSize) X(RBdelete) X(RBmove) X(EDmoveDir) \
    X(SBnewFolder) X(CBleaveWordOpen) X(CBuseAdobe) X(CBleaveAcrobatOpen) X(CBnoStopOnError)
// clang-format on

#define TRELVO_CONTROL_ENUM(name) name,
enum class Control { TRELVO_CONTROLS(TRELVO_CONTROL_ENUM) };
#undef TRELVO_CONTROL_ENUM

/// The objectName of a control, e.g. "BNstartStop".
inline QString controlName(Control control)
{
#define TRELVO_CONTROL_NAME(name) QLatin1StringView(#name),
    static constexpr std::array names{TRELVO_CONTROLS(TRELVO_CONTROL_NAME)};
#undef TRELVO_CONTROL_NAME
    return QString(names[static_cast<std::size_t>(control)]);
}

/// Every control, in declaration order.
inline constexpr auto allControls()
{
#define TRELVO_CONTROL_VALUE(name) Control::name,
    return std::array{TRELVO_CONTROLS(TRELVO_CONTROL_VALUE)};
#undef TRELVO_CONTROL_VALUE
}
