#include "progress/save.h"

#include "text/path_text.h"

namespace zarvel {
namespace {

constexpr int nameTries = 10000;

char separatorOf(const SaveOs& os) { return os.windows ? '\\' : '/'; }

struct TempFile {
  std::unique_ptr<WrittenFile> file;
  std::string path;
};

// The file's name up to its last dot: "progress.json" gives temporary files "progress-N.tmp".
std::string_view stemOf(std::string_view path, bool windows) {
  const std::size_t slash = path.find_last_of(windows ? "/\\" : "/");
  const std::string_view name = slash == std::string_view::npos ? path : path.substr(slash + 1);
  return name.substr(0, name.rfind('.'));
}

Result<TempFile> createTemp(const std::string& path, const std::string& folder, const SaveOs& os) {
  Failure last{"no free temporary file name", 0};
  const std::string stem(stemOf(path, os.windows));
  for (int i = 0; i < nameTries; ++i) {
    std::string name = stem + "-" + std::to_string(os.randomNumber()) + ".tmp";
    std::string path = joinPath({folder, name}, separatorOf(os));
    Result<std::unique_ptr<WrittenFile>> file = os.createExclusive(path);
    if (file.ok()) return TempFile{std::move(*file), path};
    last = file.failure();
    if (!os.isExistsFailure(last)) break;
  }
  return last;
}

}  // namespace

Status saveWith(const std::string& path, std::string_view bytes, const SaveOs& os) {
  std::string folder = parentFolder(path, separatorOf(os));
  if (!folder.empty()) {
    if (Status made = os.makeFolders(folder); !made.ok()) return made;
  }
  Result<TempFile> temp = createTemp(path, folder, os);
  if (!temp.ok()) return temp.failure();
  // The data reaches the disk before the rename: otherwise a power cut can leave the progress
  // file renamed but empty.
  Status failed = temp->file->write(bytes);
  if (failed.ok()) failed = temp->file->flush();
  Status closed = temp->file->close();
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

}  // namespace zarvel
