// The input script of QUORVIA_SCRIPT (see platform/display.h): its lines run one at a time on the
// user-interface thread where it waits for input with everything posted handled and painted (the
// main loop, or a message box, dialog or menu that is up), so each line sees the effects of the one
// before and its input reaches the window that waits for it.
#pragma once

#include <string>
#include <vector>

namespace platform {

// Starts the script named by QUORVIA_SCRIPT; false when none is named.
bool StartScriptIfRequested();

// One line checked for form; empty when it can run, else why not.
std::string CheckScriptLine(const std::string& line);

}  // namespace platform
