#pragma once
// The packer's input: every regular file below a folder, as entries named relative to it with
// '/' and sorted by byte order. The file system's listing order plays no part.
#include <filesystem>
#include <string>
#include <vector>

#include "zip_writer.h"

namespace zarvel {

struct StageFolder {
  std::vector<ZipEntry> entries;
  std::string error;  // empty on success; otherwise what could not be read
};

StageFolder readStageFolder(const std::filesystem::path& folder);

}  // namespace zarvel
