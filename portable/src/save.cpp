#include "save.h"

#include <array>

#include "path_text.h"

namespace zarvel {
namespace {

constexpr int nameTries = 10000;

std::uint32_t randomNumber() {
  std::array<std::uint8_t, 4> bytes{};
  // The number only has to differ from names already there; a failed draw still yields one.
  (void)platform::randomBytes(bytes);
  return std::uint32_t{bytes[0]} << 24 | std::uint32_t{bytes[1]} << 16 |
         std::uint32_t{bytes[2]} << 8 | bytes[3];
}

struct TempFile {
  platform::NewFile file;
  std::string path;
};

// The file's name up to its last dot: "progress.json" gives temporary files "progress-N.tmp".
std::string_view stemOf(std::string_view path) {
  const std::size_t slash = path.find_last_of(platform::isWindows ? "/\\" : "/");
  const std::string_view name = slash == std::string_view::npos ? path : path.substr(slash + 1);
  return name.substr(0, name.rfind('.'));
}

Result<TempFile> createTemp(const std::string& path, const std::string& folder, const SaveOs& os) {
  Failure last{"no free temporary file name", 0};
  const std::string stem(stemOf(path));
  for (int i = 0; i < nameTries; ++i) {
    std::string name = stem + "-" + std::to_string(os.randomNumber()) + ".tmp";
    std::string path = joinPath({folder, name}, platform::separator());
    Result<platform::NewFile> file = os.createExclusive(path);
    if (file.ok()) return TempFile{std::move(*file), path};
    last = file.failure();
    if (!platform::isExistsFailure(last)) break;
  }
  return last;
}

}  // namespace

SaveOs systemSaveOs() {
  SaveOs os;
  os.makeFolders = platform::makeFolders;
  os.createExclusive = platform::createExclusive;
  os.write = [](platform::NewFile& f, std::string_view bytes) { return f.write(bytes); };
  os.flush = [](platform::NewFile& f) { return f.flush(); };
  os.replaceFile = platform::replaceFile;
  os.syncFolder = platform::syncFolder;
  os.removeFile = platform::removeFile;
  os.randomNumber = randomNumber;
  return os;
}

Status saveWith(const std::string& path, std::string_view bytes, const SaveOs& os) {
  std::string folder = parentFolder(path, platform::separator());
  if (!folder.empty()) {
    if (Status made = os.makeFolders(folder); !made.ok()) return made;
  }
  Result<TempFile> temp = createTemp(path, folder, os);
  if (!temp.ok()) return temp.failure();
  // The data reaches the disk before the rename: otherwise a power cut can leave the progress
  // file renamed but empty.
  Status failed = os.write(temp->file, bytes);
  if (failed.ok()) failed = os.flush(temp->file);
  Status closed = temp->file.close();
  if (failed.ok()) failed = closed;
  if (failed.ok()) failed = os.replaceFile(temp->path, path);
  if (!failed.ok()) {
    os.removeFile(temp->path);
    return failed;
  }
  // The rename itself is made durable too; the new version is in place either way, so a
  // failure here is not the save's failure.
  (void)os.syncFolder(folder.empty() ? "." : folder);
  return Status::success();
}

Status save(const std::string& path, std::string_view bytes) {
  static const SaveOs os = systemSaveOs();
  return saveWith(path, bytes, os);
}

}  // namespace zarvel
