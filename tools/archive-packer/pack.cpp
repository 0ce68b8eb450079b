// zip-pack STAGE_DIR OUT.zip: packs every regular file below STAGE_DIR into one archive; the
// same folder content always gives the same bytes.
#include <fstream>
#include <iostream>
#include <string>

#include "stage_folder.h"
#include "zip_writer.h"

namespace {
int fail(const std::string& message) {
  std::cerr << "zip-pack: " << message << "\n";
  return 1;
}
}  // namespace

int main(int argc, char** argv) {
  if (argc != 3) return fail("usage: zip-pack STAGE_DIR OUT.zip");
  const zarvel::StageFolder stage = zarvel::readStageFolder(argv[1]);
  if (!stage.error.empty()) return fail(stage.error);
  const auto zip = zarvel::writeZip(stage.entries);
  if (!zip) return fail("archive too large for a ZIP without ZIP64, or compression failed");

  std::ofstream out(argv[2], std::ios::binary | std::ios::trunc);
  out.write(reinterpret_cast<const char*>(zip->data()), static_cast<std::streamsize>(zip->size()));
  out.close();
  if (!out) return fail(std::string(argv[2]) + ": cannot write");
  return 0;
}
