/*
 * Walks a folder recursively, reads every regular file it finds whole into memory and returns the
 * results as entries sorted by name. The first read or listing failure ends the work with an error
 * text, so callers must test that before using the entries.
 */
#include "stage_folder.h"

#include <algorithm>
#include <fstream>
#include <iterator>

namespace fs = std::filesystem;

namespace zarvel {
namespace {

bool readWhole(const fs::path& path, std::string& out) {
  std::ifstream in(path, std::ios::binary);
  if (!in) return false;
  out.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
  return !in.bad();
}

}  // namespace

StageFolder readStageFolder(const fs::path& folder) {
  StageFolder stage;
  std::error_code ec;
  if (!fs::is_directory(folder, ec)) {
    stage.error = folder.string() + ": not a readable folder";
    return stage;
  }
  fs::recursive_directory_iterator it(folder, ec), end;
  for (; !ec && it != end; it.increment(ec)) {
    // A separate code leaves ec to the walk alone, whose value decides whether the loop goes on.
    std::error_code typeError;
    if (!it->is_regular_file(typeError)) continue;
    ZipEntry entry;
    // Folder "stage" and file "stage/a/b.txt" give "a/b.txt", with '/' on Windows too.
    entry.name = it->path().lexically_relative(folder).generic_string();
    if (!readWhole(it->path(), entry.bytes)) {
      stage.error = it->path().string() + ": cannot read";
      return stage;
    }
    stage.entries.push_back(std::move(entry));
  }
  if (ec) {
    stage.error = folder.string() + ": " + ec.message();
    return stage;
  }
  // std::string compares as unsigned bytes.
  std::sort(stage.entries.begin(), stage.entries.end(),
            [](const ZipEntry& a, const ZipEntry& b) { return a.name < b.name; });
  return stage;
}

}  // namespace zarvel
