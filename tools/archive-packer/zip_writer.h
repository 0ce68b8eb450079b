#pragma once
// Writes a ZIP archive in one fixed form, so that the same entries always give the same bytes:
// no folder entries, no extra fields, a fixed DOS time (1980-01-01 00:00), fixed version and
// attributes, entries in the order given.
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace zarvel {

enum class ZipMethod : std::uint16_t {
  deflate = 8,  // raw deflate, level 9: what the packer writes
  store = 0,    // uncompressed; lets tests build archives of the other method readers must take
};

struct ZipEntry {
  std::string name;  // '/'-separated, relative
  std::string bytes;
  ZipMethod method = ZipMethod::deflate;
};

// nullopt when the archive would need ZIP64 (more than 65535 entries, or a size or offset of
// 4 GiB or more), or compression fails.
std::optional<std::vector<std::uint8_t>> writeZip(const std::vector<ZipEntry>& entries);

}  // namespace zarvel
