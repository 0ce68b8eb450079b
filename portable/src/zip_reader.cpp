/*
 * Stores the archive span unparsed, so open succeeds for any bytes.
 */
#include "zip_reader.h"

namespace zarvel {
Result<ZipReader> ZipReader::open(std::span<const std::uint8_t> archive) {
  ZipReader z;
  z.archive_ = archive;
  return z;
}
EntryRead ZipReader::read(std::string_view) const { return {}; }
bool isValidEntryName(std::string_view name) { return !name.empty(); }
}  // namespace zarvel
