#pragma once
// Replaces a file whole: a temporary file beside it ("progress-N.tmp" for "progress.json"),
// flushed, then renamed over it. The progress file and the launcher's address file use it.
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>

#include "failure.h"

namespace zarvel {

// A file the save has just created, open for writing.
class WrittenFile {
 public:
  virtual ~WrittenFile() = default;
  virtual Status write(std::string_view bytes) = 0;
  virtual Status flush() = 0;  // the data to stable storage
  virtual Status close() = 0;
};

// The file operations `saveWith` uses; tests substitute a failing one.
struct SaveOs {
  std::function<Status(const std::string& folder)> makeFolders;
  // Creates the file, never opening one already there.
  std::function<Result<std::unique_ptr<WrittenFile>>(const std::string& path)> createExclusive;
  // The failure of createExclusive says the name is taken.
  std::function<bool(const Failure&)> isExistsFailure;
  std::function<Status(const std::string& from, const std::string& to)> replaceFile;
  std::function<Status(const std::string& folder)> syncFolder;
  std::function<void(const std::string& path)> removeFile;
  std::function<std::uint32_t()> randomNumber;
  bool windows = false;  // path rules of the system
};

// Takes no lock: a caller that shares the file holds its own (the progress store does).
Status saveWith(const std::string& path, std::string_view bytes, const SaveOs& os);

}  // namespace zarvel
