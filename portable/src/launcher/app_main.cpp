#include "launcher/app_main.h"

#include <chrono>
#include <memory>
#include <thread>

#include "archive/embedded_archive.h"
#include "http/ping_client.h"
#include "launcher/file_budget.h"
#include "launcher/launch.h"
#include "launcher/run.h"
#include "launcher/save.h"
#include "launcher/system_os.h"
#include "platform/platform.h"
#include "text/path_text.h"

namespace zarvel {
namespace {

void sleepMs(int ms) { std::this_thread::sleep_for(std::chrono::milliseconds(ms)); }

// The files beside the progress file that keep to one launcher per progress file.
struct LauncherFiles {
  std::string folder, lock, address;
};

LauncherFiles launcherFiles() {
  const char sep = platform::separator();
  const std::string folder = parentFolder(systemStateFile(), sep);
  return {folder, joinPath({folder, "launcher.lock"}, sep),
          joinPath({folder, "launcher-address.txt"}, sep)};
}

// An address file is a line of text; anything longer is not one.
constexpr std::size_t addressFileLimit = 256;
constexpr auto pingLimit = std::chrono::seconds(2);

StartChoiceOs systemStartChoiceOs(const LauncherFiles& files) {
  StartChoiceOs os;
  os.tryLock = [files] {
    if (!files.folder.empty() && !platform::makeFolders(files.folder).ok()) return LockTry{};
    Result<std::optional<platform::FileLock>> tried = platform::tryLockFile(files.lock);
    if (!tried.ok()) return LockTry{};
    if (!*tried) return LockTry{LockTry::Outcome::busy, nullptr};
    return LockTry{LockTry::Outcome::held,
                   std::make_shared<platform::FileLock>(std::move(**tried))};
  };
  os.readAddress = [files]() -> std::optional<std::string> {
    Result<std::string> read = platform::readFile(files.address, addressFileLimit);
    if (!read.ok()) return std::nullopt;
    return std::move(*read);
  };
  os.answersPing = [](const StartAddress& address) { return answersPing(address, pingLimit); };
  os.sleepMs = sleepMs;
  os.steadyMs = [] {
    return std::chrono::duration_cast<std::chrono::milliseconds>(
               std::chrono::steady_clock::now().time_since_epoch())
        .count();
  };
  return os;
}

RunOs systemRunOs() {
  const LauncherFiles files = launcherFiles();
  RunOs os;
  os.choice = systemStartChoiceOs(files);
  // Nothing is lost if the address file is torn by a power cut: the next start then simply
  // does not find this launcher. So no flush slows the start.
  const SaveOs quickSave = quickSystemSaveOs();
  os.writeAddress = [files, quickSave](const std::string& address) {
    return saveWith(files.address, address, quickSave);
  };
  os.removeAddress = [files](const std::string& address) {
    Result<std::string> read = platform::readFile(files.address, addressFileLimit);
    if (read.ok() && *read == address) platform::removeFile(files.address);
  };
  os.openWindow = [launchOs = systemLaunchOs()](const std::string& address) {
    return openWindowWith(address, launchOs);
  };
  os.archive = embeddedArchive();
  os.randomBytes = platform::randomBytes;
  os.now = platform::nowSeconds;
  os.stateFile = systemStateFile;
  os.launch = [launchOs = systemLaunchOs()](const std::string& address,
                                            const std::function<void()>& beforeBrowser) {
    return launchWith(address, beforeBrowser, launchOs);
  };
  os.announce = platform::announce;
  os.save = [saveOs = systemSaveOs()](const std::string& path, std::string_view bytes) {
    return saveWith(path, bytes, saveOs);
  };
  os.readFile = platform::readFile;
  os.systemMediaType = platform::systemMediaType;
  os.sleepMs = sleepMs;
  os.limits.socketFailure = platform::socketFailure;
  os.limits.keepFromChildren = platform::keepFromChildren;
  os.limits.startThread = platform::startThread;
  os.limits = withinFileBudget(os.limits, platform::raiseOpenFileLimit());
  return os;
}

}  // namespace

int appMain() {
  return runAndReport([] { return runWith(systemRunOs()); }, platform::showMessage);
}

}  // namespace zarvel
