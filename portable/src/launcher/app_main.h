#pragma once
// The launcher's process body, called by each platform's entry point: runs the program and
// shows the start-up failure, if any. Returns the process exit status.
namespace zarvel {
int appMain();
}
