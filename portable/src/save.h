#pragma once
// Replaces a file whole: a temporary file beside it ("progress-N.tmp" for "progress.json"),
// flushed, then renamed over it. The progress file and the launcher's address file use it.
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>

#include "failure.h"
#include "platform.h"

namespace zarvel {

// The file operations `save` uses; tests substitute a failing one.
struct SaveOs {
  std::function<Status(const std::string& folder)> makeFolders;
  std::function<Result<platform::NewFile>(const std::string& path)> createExclusive;
  std::function<Status(platform::NewFile& file, std::string_view bytes)> write;
  std::function<Status(platform::NewFile& file)> flush;
  std::function<Status(const std::string& from, const std::string& to)> replaceFile;
  std::function<Status(const std::string& folder)> syncFolder;
  std::function<void(const std::string& path)> removeFile;
  std::function<std::uint32_t()> randomNumber;
};
SaveOs systemSaveOs();

// Takes no lock: the caller holds the progress mutex.
Status save(const std::string& path, std::string_view bytes);
Status saveWith(const std::string& path, std::string_view bytes, const SaveOs& os);

}  // namespace zarvel
