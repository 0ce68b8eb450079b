// The archive reader fed whole archives. Where it opens one, every name in the central directory
// is read and compared with a plain extraction: the local header found as written, zlib's own
// streaming inflate, sizes and CRC checked. Input: the archive's bytes.
#include <zlib.h>

#include <map>
#include <set>
#include <string>
#include <vector>

#include "archive/zip_reader.h"
#include "fuzz_check.h"

using namespace zarvel;

namespace {

// Only has() checks bounds; u() reads without a check, so its callers must know that the bytes are
// there. has() subtracts after the first comparison instead of adding at and n, whose sum could
// wrap.
struct Bytes {
  std::string_view b;
  bool has(std::uint64_t at, std::uint64_t n) const { return at <= b.size() && n <= b.size() - at; }
  std::uint32_t u(std::size_t at, int width) const {
    std::uint32_t v = 0;
    // Goes from the highest byte down, so the value is read as little-endian: the bytes 50 4b 05
    // 06 give 0x06054b50.
    for (int i = width - 1; i >= 0; --i) v = (v << 8) | static_cast<unsigned char>(b[at + i]);
    return v;
  }
};

struct Listed {
  std::uint32_t flags, method, crc, compressed, size, local;
};

// The names of the central directory, first record winning, or nothing when it cannot be walked.
std::optional<std::map<std::string, Listed>> listing(const Bytes& in) {
  // With fewer than 22 bytes the subtraction on the next line would wrap.
  if (in.b.size() < 22) return std::nullopt;
  std::size_t end = in.b.size() - 22;
  // A signature counts only when the comment length after it reaches exactly to the archive's end:
  // with a 5-byte comment the search steps back five times and stops at size - 27.
  while (!(in.u(end, 4) == 0x06054b50 && end + 22 + in.u(end + 20, 2) == in.b.size())) {
    // The search must stop at 0 before the decrement wraps. A comment's length has 16 bits, so no
    // end record lies more than 0xFFFF bytes further up.
    if (end == 0 || in.b.size() - 22 - end > 0xFFFF) return std::nullopt;
    --end;
  }
  std::map<std::string, Listed> names;
  std::uint64_t at = in.u(end + 16, 4);
  for (std::uint32_t i = 0; i < in.u(end + 10, 2); ++i) {
    if (!in.has(at, 46)) return std::nullopt;
    const auto p = static_cast<std::size_t>(at);
    const std::uint32_t nameLength = in.u(p + 28, 2);
    if (!in.has(at + 46, nameLength)) return std::nullopt;
    // emplace leaves an existing key alone, which is how a repeated name keeps its first record,
    // as in ZipReader::open.
    names.emplace(std::string(in.b.substr(p + 46, nameLength)),
                  Listed{in.u(p + 8, 2), in.u(p + 10, 2), in.u(p + 16, 4), in.u(p + 20, 4),
                         in.u(p + 24, 4), in.u(p + 42, 4)});
    at += 46 + nameLength + in.u(p + 30, 2) + in.u(p + 32, 2);
  }
  return names;
}

// The entry's bytes, or nothing when the entry is not sound.
std::optional<std::string> extract(const Bytes& in, const Listed& e) {
  if ((e.flags & 1) || !in.has(e.local, 30) || in.u(e.local, 4) != 0x04034b50) return std::nullopt;
  // The name and extra lengths are taken from the local header, since they may differ from those
  // in the directory.
  const std::uint64_t start =
      std::uint64_t{e.local} + 30 + in.u(e.local + 26, 2) + in.u(e.local + 28, 2);
  if (!in.has(start, e.compressed)) return std::nullopt;
  const std::string_view data = in.b.substr(static_cast<std::size_t>(start), e.compressed);
  std::string out;
  if (e.method == 0) {
    out = data;
  } else if (e.method == 8) {
    z_stream zs{};
    // Negative window bits select raw deflate, the form a ZIP entry holds, without zlib's header
    // and checksum.
    if (inflateInit2(&zs, -MAX_WBITS) != Z_OK) return std::nullopt;
    zs.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(data.data()));
    zs.avail_in = static_cast<uInt>(data.size());
    char piece[4096];
    int rc = Z_OK;
    // The test is <= because a stream that has given exactly e.size bytes may need one more call
    // to report its end. Once past e.size the loop stops, so a small entry cannot swell without
    // limit.
    while (rc == Z_OK && out.size() <= e.size) {
      zs.next_out = reinterpret_cast<Bytef*>(piece);
      zs.avail_out = sizeof piece;
      rc = inflate(&zs, Z_NO_FLUSH);
      out.append(piece, sizeof piece - zs.avail_out);
      if (rc == Z_OK && zs.avail_in == 0 && zs.avail_out != 0) rc = Z_DATA_ERROR;  // cut short
    }
    inflateEnd(&zs);
    if (rc != Z_STREAM_END) return std::nullopt;
  } else {
    return std::nullopt;
  }
  if (out.size() != e.size) return std::nullopt;
  if (crc32(0, reinterpret_cast<const Bytef*>(out.data()), static_cast<uInt>(out.size())) != e.crc)
    return std::nullopt;
  return out;
}

bool validName(const std::string& name) {
  if (name.empty()) return false;
  std::size_t start = 0;
  for (;;) {
    const std::size_t slash = name.find('/', start);
    const std::string segment = name.substr(start, slash - start);
    if (segment.empty() || segment == "." || segment == "..") return false;
    if (slash == std::string::npos) return true;
    start = slash + 1;
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const unsigned char* data, std::size_t size) {
  const auto z = ZipReader::open({data, size});
  if (!z.ok()) return 0;
  const Bytes in{fuzz::asText(data, size)};
  const auto names = listing(in);
  fuzz::expect(names.has_value(), "opened an archive whose directory cannot be walked");

  std::set<std::string> folders, files;
  for (const auto& [name, listed] : *names) {
    // "a/b/c" adds the folders "a" and "a/b" and the file itself; "a/" adds only the folder "a".
    for (std::size_t slash = name.find('/'); slash != std::string::npos;
         slash = name.find('/', slash + 1))
      folders.insert(name.substr(0, slash));
    if (!name.empty() && name.back() != '/') files.insert(name);
  }
  fuzz::expect(z->size() == files.size(), "entry count");

  for (const std::string& name : files) {
    const EntryRead got = z->read(name);
    if (!validName(name)) {
      fuzz::expect(got.status == EntryStatus::invalidName, "an invalid name was read", name);
      continue;
    }
    const auto want = extract(in, names->at(name));
    if (want) {
      fuzz::expect(got.status == EntryStatus::ok, "a sound entry was refused", name);
      fuzz::expect(got.bytes == *want, "an entry's bytes differ", name);
    } else {
      fuzz::expect(got.status == EntryStatus::damaged, "an unsound entry was not called damaged",
                   name);
    }
  }
  // A name that is both a file and a folder is left out: read() looks among the entries first and
  // would treat it as the file.
  for (const std::string& folder : folders)
    if (!files.contains(folder) && validName(folder))
      fuzz::expect(z->read(folder).status == EntryStatus::isFolder, "a folder", folder);
  return 0;
}
