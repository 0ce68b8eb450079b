#pragma once
// A read-only view of a ZIP archive held in memory, as a file system of '/'-separated names.
// The reader never copies the archive; the bytes must outlive it. Reads are const and each one
// inflates into its own string, so several threads may read from one reader at once.
#include <cstdint>
#include <map>
#include <set>
#include <span>
#include <string>
#include <string_view>

#include "failure.h"

namespace zarvel {

enum class EntryStatus {
  ok,
  noSuchEntry,
  isFolder,     // the name is only a folder of other entries, such as "assets"
  invalidName,  // empty, leading or trailing "/", an empty, "." or ".." segment
  damaged,      // the entry's data is corrupt (bad sizes, inflate error, CRC mismatch)
};

struct EntryRead {
  EntryStatus status = EntryStatus::noSuchEntry;
  std::string bytes;  // the whole inflated entry when status is ok
};

class ZipReader {
 public:
  // Reads the end-of-central-directory record and the central directory, checking every
  // offset and size against the archive's bounds. Fails on anything malformed.
  static Result<ZipReader> open(std::span<const std::uint8_t> archive);

  // Looks the name up exactly (case-sensitive) and inflates the entry.
  EntryRead read(std::string_view name) const;

  std::size_t size() const { return entries_.size(); }

 private:
  struct Entry {
    std::uint16_t flags = 0;
    std::uint16_t method = 0;
    std::uint32_t crc = 0;
    std::uint32_t compressedSize = 0;
    std::uint32_t size = 0;
    std::uint64_t dataStart = 0;
  };
  std::span<const std::uint8_t> archive_;
  std::map<std::string, Entry, std::less<>> entries_;
  std::set<std::string, std::less<>> folders_;
};

// True for a name the archive may hold: non-empty segments separated by single '/', none of
// them "." or "..".
bool isValidEntryName(std::string_view name);

}  // namespace zarvel
