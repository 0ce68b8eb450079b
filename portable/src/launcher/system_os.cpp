/*
 * Fills the function tables through which saving, desktop copying and launching reach the system.
 * One builder makes both save tables, which differ only in whether file and folder are synced. The
 * launch table carries its own desktop copy table inside a closure.
 */
#include "launcher/system_os.h"

#include <array>
#include <memory>

#include "platform/platform.h"
#include "progress/state_file.h"

namespace zarvel {
namespace {

// Adapts the move-only platform file to the WrittenFile interface. It owns the handle, so
// destroying it closes a file that was not closed before.
class SystemFile final : public WrittenFile {
 public:
  SystemFile(platform::NewFile file, bool flushes) : file_(std::move(file)), flushes_(flushes) {}
  Status write(std::string_view bytes) override { return file_.write(bytes); }
  // Without flushing this still reports success, so a quick save can go through the same steps as
  // a durable one.
  Status flush() override { return flushes_ ? file_.flush() : Status::success(); }
  Status close() override { return file_.close(); }

 private:
  platform::NewFile file_;
  bool flushes_;
};

std::uint32_t randomNumber() {
  std::array<std::uint8_t, 4> bytes{};
  // The number only has to differ from names already there; a failed draw still yields one.
  (void)platform::randomBytes(bytes);
  // The first byte is the highest: 1, 2, 3, 4 gives 0x01020304. Widening before the shift keeps a
  // byte of 0x80 or more out of the sign bit of int.
  return std::uint32_t{bytes[0]} << 24 | std::uint32_t{bytes[1]} << 16 |
         std::uint32_t{bytes[2]} << 8 | bytes[3];
}

SaveOs saveOs(bool durable) {
  SaveOs os;
  os.makeFolders = platform::makeFolders;
  // The flag is captured by value because the closure outlives this call.
  os.createExclusive = [durable](const std::string& path) -> Result<std::unique_ptr<WrittenFile>> {
    Result<platform::NewFile> file = platform::createExclusive(path);
    // The failure is passed on unchanged: isExistsFailure needs its code to tell a taken name from
    // other errors.
    if (!file.ok()) return file.failure();
    return std::unique_ptr<WrittenFile>(std::make_unique<SystemFile>(std::move(*file), durable));
  };
  os.isExistsFailure = platform::isExistsFailure;
  os.replaceFile = platform::replaceFile;
  if (durable) {
    os.syncFolder = platform::syncFolder;
  } else {
    os.syncFolder = [](const std::string&) { return Status::success(); };
  }
  os.removeFile = platform::removeFile;
  os.randomNumber = randomNumber;
  os.windows = platform::isWindows;
  return os;
}

}  // namespace

SaveOs systemSaveOs() { return saveOs(true); }

SaveOs quickSystemSaveOs() { return saveOs(false); }

DesktopCopyOs systemDesktopCopyOs() {
  DesktopCopyOs os;
  os.desktopFolder = platform::desktopFolder;
  os.ownPath = platform::ownPath;
  os.copyFileNoReplace = platform::copyFileNoReplace;
  os.isExistsFailure = platform::isExistsFailure;
  os.windows = platform::isWindows;
  return os;
}

LaunchOs systemLaunchOs() {
  LaunchOs os;
  // The copy table is built once, here, and lives in the closure, so each call uses the same one.
  os.desktopCopy = [copyOs = systemDesktopCopyOs()] { return desktopCopyWith(copyOs); };
  os.showMessage = platform::showRightToLeftMessage;
  os.startProcess = platform::startProcess;
  os.env = platform::env;
  os.windows = platform::isWindows;
  return os;
}

std::string systemStateFile() {
  return stateFileBelow(platform::localDataFolder(), platform::separator());
}

}  // namespace zarvel
