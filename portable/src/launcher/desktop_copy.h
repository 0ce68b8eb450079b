#pragma once
// Leaves a copy of the program file on the user's desktop, once; an existing copy is kept.
#include <functional>
#include <string>
#include <string_view>

#include "failure.h"

namespace zarvel {

// What the copy takes from the system; tests substitute each piece.
struct DesktopCopyOs {
  // failure().notFound: the machine has no desktop folder.
  std::function<Result<std::string>()> desktopFolder;
  std::function<Result<std::string>()> ownPath;
  std::function<Status(const std::string& from, const std::string& to)> copyFileNoReplace;
  std::function<bool(const Failure&)> isExistsFailure;
  bool windows = false;  // path rules of the system
};

// "رتبه یاب زارول " and the version in Persian digits ("۱.۲"), with the build's architecture
// marker (and ".exe" on Windows).
std::string desktopCopyName(bool windows);

Status desktopCopyWith(const DesktopCopyOs& os);

}  // namespace zarvel
