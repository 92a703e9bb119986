// The run without a window: the scan cycle, the settings, records and log of the window's run.
#pragma once

/// Runs until a termination signal; returns the program's exit code.
int runHeadless(int argc, char** argv);
