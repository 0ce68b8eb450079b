#include "launcher/app_main.h"

#include <chrono>
#include <memory>
#include <thread>

#include "archive/embedded_archive.h"
#include "launcher/address_file.h"
#include "launcher/file_budget.h"
#include "launcher/launch.h"
#include "launcher/ping_client.h"
#include "launcher/run.h"
#include "launcher/system_os.h"
#include "launcher/window_page.h"
#include "platform/platform.h"
#include "progress/save.h"
#include "text/path_text.h"

namespace zarvel {
namespace {

void sleepMs(int ms) { std::this_thread::sleep_for(std::chrono::milliseconds(ms)); }

// The files beside the progress file that keep to one launcher per progress file, and the page
// the browser opens.
struct LauncherFiles {
  std::string folder, lock, address, window;
};

LauncherFiles launcherFiles() {
  const char sep = platform::separator();
  const std::string folder = parentFolder(systemStateFile(), sep);
  return {folder, joinPath({folder, "launcher.lock"}, sep),
          joinPath({folder, "launcher-address.txt"}, sep),
          joinPath({folder, "launcher-window.html"}, sep)};
}

// An address file is two short lines; anything longer is not one.
constexpr std::size_t addressFileLimit = 512;
constexpr auto pingLimit = std::chrono::seconds(2);

StartChoiceOs systemStartChoiceOs(const LauncherFiles& files) {
  StartChoiceOs os;
  os.tryLock = [files] {
    if (!files.folder.empty()) {
      if (Status made = platform::makeFolders(files.folder); !made.ok())
        return LockTry{LockTry::Outcome::unavailable, nullptr, made.failure()};
    }
    Result<std::optional<platform::FileLock>> tried = platform::tryLockFile(files.lock);
    if (!tried.ok()) return LockTry{LockTry::Outcome::unavailable, nullptr, tried.failure()};
    if (!*tried) return LockTry{LockTry::Outcome::busy, nullptr, {}};
    return LockTry{
        LockTry::Outcome::held, std::make_shared<platform::FileLock>(std::move(**tried)), {}};
  };
  os.readAddress = [files]() -> std::optional<std::string> {
    Result<std::string> read = platform::readFile(files.address, addressFileLimit);
    if (!read.ok()) return std::nullopt;
    return std::move(*read);
  };
  os.proves = [](const PublishedLauncher& launcher) {
    return provesLauncher(launcher.where, launcher.key, pingLimit,
                          {platform::randomBytes, platform::hmacSha256});
  };
  os.sleepMs = sleepMs;
  os.steadyMs = [] {
    return std::chrono::duration_cast<std::chrono::milliseconds>(
               std::chrono::steady_clock::now().time_since_epoch())
        .count();
  };
  return os;
}

// What the browser is started on for the start address (see window_page.h): on Windows the
// address itself, elsewhere the forward page, written for it in the progress folder.
Result<std::string> windowFor(const LauncherFiles& files, const SaveOs& saveOs,
                              const std::string& address) {
  if (platform::isWindows) return address;
  if (Status written = saveWith(files.window, forwardPage(address), saveOs); !written.ok())
    return written.failure();
  if (platform::isAbsolute(files.window)) return fileAddress(files.window);
  // A progress folder below the working folder: a file address is absolute.
  const Result<std::string> here = platform::workingFolder();
  if (!here.ok()) return here.failure();
  return fileAddress(joinPath({*here, files.window}, platform::separator()));
}

RunOs systemRunOs() {
  const LauncherFiles files = launcherFiles();
  RunOs os;
  os.choice = systemStartChoiceOs(files);
  // Nothing is lost if the address file or the window page is torn by a power cut: the next
  // start then simply does not find this launcher, or writes the page anew. So no flush slows
  // the start.
  const SaveOs quickSave = quickSystemSaveOs();
  os.writeAddress = [files, quickSave](const PublishedLauncher& self) {
    return saveWith(files.address, addressFileText(self.address, self.key), quickSave);
  };
  os.removeAddress = [files](const PublishedLauncher& self) {
    Result<std::string> read = platform::readFile(files.address, addressFileLimit);
    if (read.ok()) {
      const std::optional<PublishedLauncher> named = parseAddressFile(*read);
      if (named && named->key == self.key) platform::removeFile(files.address);
    }
    const std::string page = forwardPage(self.address);
    read = platform::readFile(files.window, page.size());
    if (read.ok() && *read == page) platform::removeFile(files.window);
  };
  os.hmac = platform::hmacSha256;
  const LaunchOs launchOs = systemLaunchOs();
  os.openWindow = [files, quickSave, launchOs](const std::string& address) -> Status {
    const Result<std::string> window = windowFor(files, quickSave, address);
    if (!window.ok()) return window.failure();
    return openWindowWith(*window, launchOs);
  };
  os.archive = embeddedArchive();
  os.randomBytes = platform::randomBytes;
  os.now = platform::nowSeconds;
  os.stateFile = systemStateFile;
  os.launch = [files, quickSave, launchOs](const std::string& address,
                                           const std::function<void()>& beforeBrowser) -> Status {
    const Result<std::string> window = windowFor(files, quickSave, address);
    if (!window.ok()) return window.failure();
    return launchWith(*window, beforeBrowser, launchOs);
  };
  os.announce = platform::announce;
  os.progress.save = [saveOs = systemSaveOs()](const std::string& path, std::string_view bytes) {
    return saveWith(path, bytes, saveOs);
  };
  os.progress.readFile = platform::readFile;
  os.progress.sleepMs = sleepMs;
  os.systemMediaType = platform::systemMediaType;
  os.limits.socketFailure = platform::socketFailure;
  os.limits.keepFromChildren = platform::keepFromChildren;
  os.limits.startThread = platform::startThread;
  os.limits.releaseFreeMemory = platform::releaseFreeMemory;
  os.limits = withinFileBudget(os.limits, platform::raiseOpenFileLimit());
  return os;
}

}  // namespace

int appMain() {
  return runAndReport([] { return runWith(systemRunOs()); }, platform::showMessage,
                      platform::showRightToLeftMessage);
}

}  // namespace zarvel
