/*
 * Reads a ZIP archive held in memory in two stages. ZipReader::open finds the end record from the
 * back, walks the central directory, locates each entry's data through its local header and fills
 * entries_ and folders_, failing at the first bad record. read() then looks a name up in those two
 * and relies on open() having proved that the data lies inside the archive. Contents are inflated
 * and checked only in read(), so an entry with corrupt data is reported as damaged by itself while
 * the others stay readable.
 */
#include "archive/zip_reader.h"

#include <zlib.h>

#include <exception>

namespace zarvel {
namespace {

constexpr std::uint32_t endSignature = 0x06054b50;
constexpr std::uint32_t directorySignature = 0x02014b50;
constexpr std::uint32_t localSignature = 0x04034b50;
constexpr std::size_t endSize = 22, directorySize = 46, localSize = 30;
constexpr std::uint16_t encrypted = 0x0001;
// Deflate cannot expand data by more than about 1032 to 1; a larger claim is a lie.
constexpr std::uint64_t maxRatio = 1032;

// Little-endian access to the archive. Only has() checks bounds; u16, u32 and text need a position
// already known to be inside.
class Bytes {
 public:
  explicit Bytes(std::span<const std::uint8_t> b) : b_(b) {}
  bool has(std::uint64_t at, std::uint64_t n) const {
    return at <= b_.size() && n <= b_.size() - at;
  }
  std::uint16_t u16(std::size_t at) const {
    return static_cast<std::uint16_t>(b_[at] | (b_[at + 1] << 8));
  }
  std::uint32_t u32(std::size_t at) const {
    return u16(at) | (static_cast<std::uint32_t>(u16(at + 2)) << 16);
  }
  std::string_view text(std::size_t at, std::size_t n) const {
    return {reinterpret_cast<const char*>(b_.data() + at), n};
  }

 private:
  std::span<const std::uint8_t> b_;
};

Failure damaged(const std::string& what) { return Failure{"damaged archive: " + what}; }

// The end record is the last 22 bytes, or further up when a comment follows it.
std::optional<std::size_t> findEnd(const Bytes& in, std::size_t size) {
  if (size < endSize) return std::nullopt;
  const std::size_t last = size - endSize;
  // A comment is at most 0xFFFF bytes long, so the end record cannot start before this.
  const std::size_t first = last > 0xFFFF ? last - 0xFFFF : 0;
  // The decrement comes after the comparison, so the loop visits last down to first, both
  // included, and ends properly when first is 0.
  for (std::size_t at = last + 1; at-- > first;)
    if (in.u32(at) == endSignature && at + endSize + in.u16(at + 20) == size) return at;
  return std::nullopt;
}

// Inflates raw deflate data in one call. The caller must have sized out to the claimed size: a
// longer stream does not fit and never reaches Z_STREAM_END, and a shorter one fails the total_out
// test.
bool inflateInto(std::string_view data, std::string& out) {
  z_stream zs{};
  if (inflateInit2(&zs, -MAX_WBITS) != Z_OK) return false;
  zs.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(data.data()));
  zs.avail_in = static_cast<uInt>(data.size());
  zs.next_out = reinterpret_cast<Bytef*>(out.data());
  zs.avail_out = static_cast<uInt>(out.size());
  const int rc = inflate(&zs, Z_FINISH);
  const bool whole = rc == Z_STREAM_END && zs.total_out == out.size();
  inflateEnd(&zs);
  return whole;
}

}  // namespace

bool isValidEntryName(std::string_view name) {
  if (name.empty()) return false;
  std::size_t start = 0;
  while (true) {
    const std::size_t slash = name.find('/', start);
    // When no slash is left, npos - start exceeds what remains and substr stops at the end of the
    // name.
    const std::string_view segment = name.substr(start, slash - start);
    if (segment.empty() || segment == "." || segment == "..") return false;
    if (slash == std::string_view::npos) return true;
    start = slash + 1;
  }
}

Result<ZipReader> ZipReader::open(std::span<const std::uint8_t> archive) {
  const Bytes in(archive);
  const auto end = findEnd(in, archive.size());
  if (!end) return damaged("no end of central directory");
  if (in.u16(*end + 4) != 0 || in.u16(*end + 6) != 0) return damaged("spans several disks");
  const std::uint16_t count = in.u16(*end + 10);
  const std::uint32_t dirSize = in.u32(*end + 12);
  const std::uint32_t dirStart = in.u32(*end + 16);
  if (count != in.u16(*end + 8)) return damaged("entry counts disagree");
  if (count == 0xFFFF || dirSize == 0xFFFFFFFF || dirStart == 0xFFFFFFFF)
    return damaged("ZIP64 is not supported");
  // Added in 64 bits: 0xFFFFFFF0 + 0x20 would wrap to 0x10 in 32 bits and pass.
  if (static_cast<std::uint64_t>(dirStart) + dirSize > *end)
    return damaged("central directory out of bounds");

  ZipReader z;
  z.archive_ = archive;
  std::uint64_t at = dirStart;
  const std::uint64_t dirEnd = static_cast<std::uint64_t>(dirStart) + dirSize;
  for (std::uint32_t i = 0; i < count; ++i) {
    if (!in.has(at, directorySize) || at + directorySize > dirEnd ||
        in.u32(at) != directorySignature)
      return damaged("bad central directory record");
    const auto p = static_cast<std::size_t>(at);
    Entry e;
    e.flags = in.u16(p + 8);
    e.method = in.u16(p + 10);
    e.crc = in.u32(p + 16);
    e.compressedSize = in.u32(p + 20);
    e.size = in.u32(p + 24);
    const std::uint16_t nameLength = in.u16(p + 28);
    const std::uint64_t recordSize =
        directorySize + nameLength + in.u16(p + 30) + static_cast<std::uint64_t>(in.u16(p + 32));
    const std::uint32_t local = in.u32(p + 42);
    // Must come before the name is read, as nameLength is still unproved here.
    if (at + recordSize > dirEnd) return damaged("central directory record out of bounds");
    std::string name(in.text(p + directorySize, nameLength));
    at += recordSize;

    // The data sits behind the local header, whose name and extra lengths may differ.
    if (!in.has(local, localSize) || in.u32(local) != localSignature)
      return damaged("bad local header of " + name);
    e.dataStart =
        static_cast<std::uint64_t>(local) + localSize + in.u16(local + 26) + in.u16(local + 28);
    // The directory start is already known to lie inside the archive, so this bound is what lets
    // read() take its view of the data without a check.
    if (e.dataStart + e.compressedSize > dirStart) return damaged("data out of bounds: " + name);

    for (std::size_t slash = name.find('/'); slash != std::string::npos;
         slash = name.find('/', slash + 1))
      z.folders_.emplace(name.substr(0, slash));
    // Comes after the folder loop because it moves name away. For a repeated name emplace keeps
    // the first record.
    if (!name.empty() && name.back() != '/') z.entries_.emplace(std::move(name), e);
  }
  return z;
}

EntryRead ZipReader::read(std::string_view name) const {
  if (!isValidEntryName(name)) return {EntryStatus::invalidName, {}};
  const auto found = entries_.find(name);
  if (found == entries_.end())
    return {folders_.contains(name) ? EntryStatus::isFolder : EntryStatus::noSuchEntry, {}};

  const Entry& e = found->second;
  const std::string_view data(reinterpret_cast<const char*>(archive_.data() + e.dataStart),
                              e.compressedSize);
  // Judged before any memory is taken, so that a tiny entry cannot claim gigabytes: 100 deflated
  // bytes may claim at most 1032 * 100 + 1024 = 104224.
  const bool plausible = (e.flags & encrypted) == 0 &&
                         ((e.method == 0 && e.size == e.compressedSize) ||
                          (e.method == 8 && e.size <= maxRatio * e.compressedSize + 1024));
  if (!plausible) return {EntryStatus::damaged, {}};

  EntryRead r{EntryStatus::ok, {}};
  try {
    // inflateInto writes into the string's existing bytes, so it needs its full size first.
    r.bytes.resize(e.size);
  } catch (const std::exception&) {  // bad_alloc, or length_error past a 32-bit string's size
    return {EntryStatus::damaged, {}};
  }
  if (e.method == 0)
    r.bytes.assign(data);
  else if (!inflateInto(data, r.bytes))
    return {EntryStatus::damaged, {}};
  const auto crc =
      crc32(0, reinterpret_cast<const Bytef*>(r.bytes.data()), static_cast<uInt>(r.bytes.size()));
  if (crc != e.crc) return {EntryStatus::damaged, {}};
  return r;
}

}  // namespace zarvel
