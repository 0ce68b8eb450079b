#include "launcher/desktop_copy.h"

#include <cerrno>

#include "launcher/version.h"
#include "text/case_fold.h"
#include "text/path_text.h"
#include "text/persian_digits.h"

namespace zarvel {
namespace {

// The marker of the build's processor, as in the Windows program's name.
constexpr const char* architectureMarker() {
#if defined(__i386__) || defined(_M_IX86)
  return " (x86)";
#elif defined(__x86_64__) || defined(_M_X64)
  return " (x64)";
#else
  return "";
#endif
}

// A desktop folder given with a trailing separator still names the same folder.
std::string withoutTrailingSeparators(std::string path, char separator) {
  return joinPath({path}, separator);
}

}  // namespace

std::string desktopCopyName(bool windows) {
  std::string name = "رتبه یاب زارول " + persianDigits(versionText);
  if (windows) return name + " (x86).exe";
  return name + architectureMarker();
}

Status desktopCopyWith(const DesktopCopyOs& os) {
  char separator = os.windows ? '\\' : '/';
  Result<std::string> desktop = os.desktopFolder();
  // A machine without a desktop (a server, a container) gets no copy, and no word about it.
  if (!desktop.ok() && desktop.failure().notFound) return Status::success();
  if (!desktop.ok()) return desktop.failure();
  bool absolute = os.windows ? isWindowsAbsolute(*desktop) : isPosixAbsolute(*desktop);
  if (!absolute) {
    return Failure{"the desktop folder is not an absolute path: " + *desktop, EINVAL};
  }
  Result<std::string> own = os.ownPath();
  if (!own.ok()) return own.failure();
  std::string folder = withoutTrailingSeparators(*desktop, separator);
  if (equalIgnoringCase(parentFolder(*own, separator), folder)) return Status::success();
  std::string target = joinPath({folder, desktopCopyName(os.windows)}, separator);
  Status copied = os.copyFileNoReplace(*own, target);
  if (!copied.ok() && os.isExistsFailure(copied.failure())) return Status::success();
  return copied;
}

}  // namespace zarvel
