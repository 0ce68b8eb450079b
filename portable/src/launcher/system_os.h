#pragma once
// The system's side of each seam: what the process body wires into the launcher, and the real
// system for the tests that run a unit on it. Only this unit, app_main and platform/ reach the
// platform layer.
#include <string>

#include "launcher/desktop_copy.h"
#include "launcher/launch.h"
#include "progress/save.h"

namespace zarvel {

// Saves that hold through a power cut: the data flushed before the rename, the rename after.
SaveOs systemSaveOs();
// Saves of a file whose loss costs nothing: no flush slows them.
SaveOs quickSystemSaveOs();

DesktopCopyOs systemDesktopCopyOs();
LaunchOs systemLaunchOs();

// The progress file of this user (see stateFileBelow).
std::string systemStateFile();

}  // namespace zarvel
