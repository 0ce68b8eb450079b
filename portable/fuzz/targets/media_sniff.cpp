// Content sniffing. The HTML and XML rules, the MP4 box and the last resorts are read plainly
// off the WHATWG pattern matching algorithm (patterns with masks and ignored leading bytes) and
// compared; for the rest, only the first 512 bytes may count and the answer is one of the
// known types. Input: the file's bytes.
#include <set>
#include <string>

#include "fuzz_check.h"
#include "http/media_sniff.h"

using namespace zarvel;

namespace {

bool isWhitespaceByte(unsigned char c) {
  return c == 0x09 || c == 0x0A || c == 0x0C || c == 0x0D || c == 0x20;
}

// The standard's pattern matching algorithm; `tagEnd` asks for one more byte, SP or ">".
bool patternMatches(std::string_view input, std::string_view pattern, std::string_view mask,
                    bool skipWhitespace, bool tagEnd) {
  std::size_t s = 0;
  if (skipWhitespace)
    while (s < input.size() && isWhitespaceByte(static_cast<unsigned char>(input[s]))) ++s;
  for (std::size_t p = 0; p < pattern.size(); ++p, ++s) {
    if (s >= input.size()) return false;
    if ((static_cast<unsigned char>(input[s]) & static_cast<unsigned char>(mask[p])) !=
        static_cast<unsigned char>(pattern[p]))
      return false;
  }
  return !tagEnd || (s < input.size() && (input[s] == ' ' || input[s] == '>'));
}

// Letters are matched through the mask 0xDF, everything else exactly.
std::string maskFor(std::string_view pattern) {
  std::string mask;
  for (char c : pattern) mask += (c >= 'A' && c <= 'Z') ? '\xDF' : '\xFF';
  return mask;
}

bool referenceHtml(std::string_view b) {
  for (std::string_view tag :
       {"<!DOCTYPE HTML", "<HTML", "<HEAD", "<SCRIPT", "<IFRAME", "<H1", "<DIV", "<FONT", "<TABLE",
        "<A", "<STYLE", "<TITLE", "<B", "<BODY", "<BR", "<P", "<!--"})
    if (patternMatches(b, tag, maskFor(tag), true, true)) return true;
  return false;
}

bool referenceXml(std::string_view b) {
  return patternMatches(b, "<?xml", "\xFF\xFF\xFF\xFF\xFF", true, false);
}

std::uint32_t bigEndian(std::string_view b, std::size_t at) {
  return static_cast<std::uint32_t>(static_cast<unsigned char>(b[at])) << 24 |
         static_cast<std::uint32_t>(static_cast<unsigned char>(b[at + 1])) << 16 |
         static_cast<std::uint32_t>(static_cast<unsigned char>(b[at + 2])) << 8 |
         static_cast<unsigned char>(b[at + 3]);
}

// "Matches the signature for MP4", step by step.
bool referenceMp4(std::string_view b) {
  if (b.size() < 12) return false;
  const std::uint32_t boxSize = bigEndian(b, 0);
  if (b.size() < boxSize || boxSize % 4 != 0) return false;
  if (b.substr(4, 4) != "ftyp") return false;
  if (b.substr(8, 3) == "mp4") return true;
  for (std::size_t read = 16; read < boxSize; read += 4)
    if (b.substr(read, 3) == "mp4") return true;
  return false;
}

bool hasBinaryByte(std::string_view b) {
  for (char ch : b) {
    const auto c = static_cast<unsigned char>(ch);
    if (c <= 0x08 || c == 0x0B || (c >= 0x0E && c <= 0x1A) || (c >= 0x1C && c <= 0x1F)) return true;
  }
  return false;
}

const std::set<std::string_view> knownTypes = {
    "text/html; charset=utf-8",
    "text/xml; charset=utf-8",
    "application/pdf",
    "application/postscript",
    "text/plain; charset=utf-16be",
    "text/plain; charset=utf-16le",
    "text/plain; charset=utf-8",
    "image/x-icon",
    "image/bmp",
    "image/gif",
    "image/webp",
    "image/png",
    "image/jpeg",
    "audio/aiff",
    "audio/mpeg",
    "application/ogg",
    "audio/midi",
    "video/avi",
    "audio/wave",
    "video/webm",
    "video/mp4",
    "application/vnd.ms-fontobject",
    "font/ttf",
    "font/otf",
    "font/collection",
    "font/woff",
    "font/woff2",
    "application/x-gzip",
    "application/zip",
    "application/x-rar-compressed",
    "application/wasm",
    "application/octet-stream",
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const unsigned char* data, std::size_t size) {
  const std::string_view bytes = fuzz::asText(data, size);
  const std::string_view head = bytes.substr(0, sniffLength);
  const std::string_view type = sniffMediaType(bytes);

  fuzz::expect(knownTypes.contains(type), "an unknown type", type);
  fuzz::expect(sniffMediaType(head) == type, "bytes past the first 512 changed the type");
  fuzz::expect((type == "text/html; charset=utf-8") == referenceHtml(head), "HTML", type);
  if (!referenceHtml(head))
    fuzz::expect((type == "text/xml; charset=utf-8") == referenceXml(head), "XML", type);
  // A box of 256 or 512 bytes also starts like an icon, which comes first.
  if (referenceMp4(head))
    fuzz::expect(type == "video/mp4" || type == "image/x-icon", "MP4 not recognised", type);
  if (type == "video/mp4") fuzz::expect(referenceMp4(head), "MP4 without its box");
  if (type == "application/octet-stream")
    fuzz::expect(hasBinaryByte(head), "binary without a binary byte");
  if (type == "text/plain; charset=utf-8" && !head.starts_with("\xEF\xBB\xBF"))
    fuzz::expect(!hasBinaryByte(head), "text with a binary byte");
  return 0;
}
