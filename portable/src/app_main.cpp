/*
 * Fills a RunOs with the real system's functions and runs the program on it, with
 * platform::showMessage handed over for reporting.
 */
#include "app_main.h"

#include <chrono>
#include <thread>

#include "embedded_archive.h"
#include "launch.h"
#include "platform.h"
#include "run.h"
#include "save.h"
#include "state_file.h"

namespace zarvel {
namespace {

RunOs systemRunOs() {
  RunOs os;
  os.archive = embeddedArchive();
  os.randomBytes = platform::randomBytes;
  os.now = platform::nowSeconds;
  os.stateFile = stateFile;
  os.launch = launch;
  os.announce = platform::announce;
  os.save = save;
  os.readFile = platform::readFile;
  os.systemMediaType = platform::systemMediaType;
  os.sleepMs = [](int ms) { std::this_thread::sleep_for(std::chrono::milliseconds(ms)); };
  return os;
}

}  // namespace

// The RunOs is built inside the callback, so building it also happens under runAndReport.
int appMain() {
  return runAndReport([] { return runWith(systemRunOs()); }, platform::showMessage);
}

}  // namespace zarvel
