/*
 * Builds a ZIP archive wholly in memory in two passes over the entries. The first writes each
 * local header, name and data, and records the checksum, sizes and offset; the second repeats
 * those facts in the central directory, matching records to entries by index. An end record that
 * locates the directory closes the archive.
 */
#include "zip_writer.h"

#include <zlib.h>

#include <limits>

namespace zarvel {
namespace {

constexpr std::uint16_t versionNeeded = 20;                 // 2.0: deflate
constexpr std::uint16_t utf8Names = 0x0800;                 // general-purpose flag bit 11
constexpr std::uint16_t dosTime = 0;                        // 00:00:00
// Years count from 1980, but month and day count from 1, so the earliest valid date is 0x0021 and
// not zero.
constexpr std::uint16_t dosDate = (0 << 9) | (1 << 5) | 1;  // 1980-01-01
// All ones in a 32-bit size or offset is ZIP's marker for a ZIP64 value, so the checks use >= and
// refuse this number itself.
constexpr std::uint64_t maxField = std::numeric_limits<std::uint32_t>::max();

class Out {
 public:
  // Low byte first, whatever the host's order: 0x04034b50 goes out through u32 as 50 4B 03 04.
  void u16(std::uint16_t v) {
    bytes.push_back(static_cast<std::uint8_t>(v));
    bytes.push_back(static_cast<std::uint8_t>(v >> 8));
  }
  void u32(std::uint32_t v) {
    u16(static_cast<std::uint16_t>(v));
    u16(static_cast<std::uint16_t>(v >> 16));
  }
  void raw(const std::string& s) { bytes.insert(bytes.end(), s.begin(), s.end()); }
  std::vector<std::uint8_t> bytes;
};

std::optional<std::string> deflateRaw(const std::string& in) {
  z_stream zs{};
  // Negative window bits select a bare deflate stream, without the zlib header and trailer that
  // ZIP does not allow for.
  if (deflateInit2(&zs, 9, Z_DEFLATED, -MAX_WBITS, 8, Z_DEFAULT_STRATEGY) != Z_OK)
    return std::nullopt;
  // Sized for the worst case, so that a single Z_FINISH call can end the stream without a loop to
  // grow the buffer.
  std::string out(deflateBound(&zs, static_cast<uLong>(in.size())), '\0');
  zs.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(in.data()));
  zs.avail_in = static_cast<uInt>(in.size());
  zs.next_out = reinterpret_cast<Bytef*>(out.data());
  zs.avail_out = static_cast<uInt>(out.size());
  const int rc = deflate(&zs, Z_FINISH);
  out.resize(zs.total_out);
  deflateEnd(&zs);
  if (rc != Z_STREAM_END) return std::nullopt;
  return out;
}

std::uint32_t crcOf(const std::string& s) {
  return static_cast<std::uint32_t>(
      crc32(0, reinterpret_cast<const Bytef*>(s.data()), static_cast<uInt>(s.size())));
}

struct Written {
  std::uint32_t crc, compressedSize, size, offset;
};

// The run of fields that local and central headers share in the same order. Callers write the
// signature before it and whatever follows it.
void header(Out& out, const ZipEntry& e, const Written& w) {
  out.u16(versionNeeded);
  out.u16(utf8Names);
  out.u16(static_cast<std::uint16_t>(e.method));
  out.u16(dosTime);
  out.u16(dosDate);
  out.u32(w.crc);
  out.u32(w.compressedSize);
  out.u32(w.size);
  out.u16(static_cast<std::uint16_t>(e.name.size()));
  out.u16(0);  // extra field length
}

}  // namespace

std::optional<std::vector<std::uint8_t>> writeZip(const std::vector<ZipEntry>& entries) {
  if (entries.size() > 0xFFFF) return std::nullopt;
  Out out;
  std::vector<Written> written;
  for (const ZipEntry& e : entries) {
    if (e.name.size() > 0xFFFF || e.bytes.size() >= maxField || out.bytes.size() >= maxField)
      return std::nullopt;
    std::optional<std::string> data = e.bytes;
    if (e.method == ZipMethod::deflate) data = deflateRaw(e.bytes);
    if (!data || data->size() >= maxField) return std::nullopt;
    // Checksum and full size describe the original bytes, not the compressed ones. The offset is
    // taken before the signature is written: after a first stored entry "a" of 5 bytes, the next
    // offset is 30 + 1 + 5 = 36.
    const Written w{crcOf(e.bytes), static_cast<std::uint32_t>(data->size()),
                    static_cast<std::uint32_t>(e.bytes.size()),
                    static_cast<std::uint32_t>(out.bytes.size())};
    out.u32(0x04034b50);
    header(out, e, w);
    out.raw(e.name);
    out.raw(*data);
    written.push_back(w);
  }
  const std::uint64_t directoryStart = out.bytes.size();
  for (std::size_t i = 0; i < entries.size(); ++i) {
    out.u32(0x02014b50);
    out.u16(versionNeeded);  // made by: MS-DOS attributes, version 2.0
    header(out, entries[i], written[i]);
    out.u16(0);  // comment length
    out.u16(0);  // disk number
    out.u16(0);  // internal attributes
    out.u32(0);  // external attributes
    out.u32(written[i].offset);
    out.raw(entries[i].name);
  }
  const std::uint64_t directorySize = out.bytes.size() - directoryStart;
  if (directoryStart >= maxField || out.bytes.size() >= maxField) return std::nullopt;
  // With no entries, this 22-byte record is the whole archive.
  out.u32(0x06054b50);
  out.u16(0);  // this disk
  out.u16(0);  // disk of the central directory
  out.u16(static_cast<std::uint16_t>(entries.size()));
  out.u16(static_cast<std::uint16_t>(entries.size()));
  out.u32(static_cast<std::uint32_t>(directorySize));
  out.u32(static_cast<std::uint32_t>(directoryStart));
  out.u16(0);  // comment length
  return std::move(out.bytes);
}

}  // namespace zarvel
