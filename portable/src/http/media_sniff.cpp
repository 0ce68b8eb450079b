/*
 * Guesses a media type from the leading bytes by running tests in a fixed order, the first match
 * winning: HTML tags, XML after white space, the signature table, MP4, and then text or binary.
 * The helpers read a view without copying, and the types returned are string literals, so the
 * result outlives the input.
 */
#include "http/media_sniff.h"

#include <algorithm>
#include <array>

namespace zarvel {
namespace {

bool isWhitespace(char c) { return c == '\t' || c == '\n' || c == '\x0C' || c == '\r' || c == ' '; }

// Input that is all white space, or empty, gives an empty view.
std::string_view skipWhitespace(std::string_view b) {
  const auto it = std::find_if_not(b.begin(), b.end(), isWhitespace);
  return b.substr(static_cast<std::size_t>(it - b.begin()));
}

// A signature with a mask: byte i matches when (data[i] & mask[i]) == pattern[i]; an empty
// mask means every byte exactly. "\0" in the pattern with mask 0 is a wildcard.
struct Signature {
  std::string_view pattern;
  std::string_view mask;
  std::string_view type;
};

// Data shorter than the pattern never matches, so the indexing stays in range. For WebP, bytes 4
// to 7 have mask 0 and pattern 0: any value there passes, while "RIFF" and "WEBPVP" must match
// exactly.
bool matches(std::string_view b, const Signature& s) {
  if (b.size() < s.pattern.size()) return false;
  for (std::size_t i = 0; i < s.pattern.size(); ++i) {
    // The casts matter where char is signed: 0xFF would otherwise become -1 and differ from the
    // masked value.
    const auto m = s.mask.empty() ? 0xFF : static_cast<unsigned char>(s.mask[i]);
    if ((static_cast<unsigned char>(b[i]) & m) != static_cast<unsigned char>(s.pattern[i]))
      return false;
  }
  return true;
}

using namespace std::string_view_literals;

// HTML: the tag, case-insensitive, after white space, and then a space or ">".
constexpr std::array<std::string_view, 17> htmlTags{"<!DOCTYPE HTML",
                                                    "<HTML",
                                                    "<HEAD",
                                                    "<SCRIPT",
                                                    "<IFRAME",
                                                    "<H1",
                                                    "<DIV",
                                                    "<FONT",
                                                    "<TABLE",
                                                    "<A",
                                                    "<STYLE",
                                                    "<TITLE",
                                                    "<B",
                                                    "<BODY",
                                                    "<BR",
                                                    "<P",
                                                    "<!--"};

bool isHtml(std::string_view b) {
  b = skipWhitespace(b);
  return std::any_of(htmlTags.begin(), htmlTags.end(), [&](std::string_view tag) {
    // Equal length is too short as well, because the byte after the tag is read below. "<p>"
    // matches "<P", but "<p" alone does not.
    if (b.size() <= tag.size()) return false;
    for (std::size_t i = 0; i < tag.size(); ++i) {
      const char c = b[i];
      const char upper = (c >= 'a' && c <= 'z') ? static_cast<char>(c - 32) : c;
      if (upper != tag[i]) return false;
    }
    // Keeps a short tag from claiming a longer one: "<body>" fails "<B" at the "o" and matches
    // "<BODY" instead.
    return b[tag.size()] == ' ' || b[tag.size()] == '>';
  });
}

// XML must stay first, since sniffMediaType takes exact[0] for its test after white space. The sv
// suffix keeps the length of literals with zero bytes; built from a plain pointer, a view would
// stop at the first zero.
const Signature exact[] = {
    {"<?xml"sv, ""sv, "text/xml; charset=utf-8"sv},
    {"%PDF-"sv, ""sv, "application/pdf"sv},
    {"%!PS-Adobe-"sv, ""sv, "application/postscript"sv},
    {"\xFE\xFF"sv, ""sv, "text/plain; charset=utf-16be"sv},
    {"\xFF\xFE"sv, ""sv, "text/plain; charset=utf-16le"sv},
    {"\xEF\xBB\xBF"sv, ""sv, "text/plain; charset=utf-8"sv},
    // images
    {"\x00\x00\x01\x00"sv, ""sv, "image/x-icon"sv},
    {"\x00\x00\x02\x00"sv, ""sv, "image/x-icon"sv},
    {"BM"sv, ""sv, "image/bmp"sv},
    {"GIF87a"sv, ""sv, "image/gif"sv},
    {"GIF89a"sv, ""sv, "image/gif"sv},
    {"RIFF\0\0\0\0WEBPVP"sv, "\xFF\xFF\xFF\xFF\0\0\0\0\xFF\xFF\xFF\xFF\xFF\xFF"sv, "image/webp"sv},
    {"\x89PNG\r\n\x1A\n"sv, ""sv, "image/png"sv},
    {"\xFF\xD8\xFF"sv, ""sv, "image/jpeg"sv},
    // audio and video
    {"FORM\0\0\0\0AIFF"sv, "\xFF\xFF\xFF\xFF\0\0\0\0\xFF\xFF\xFF\xFF"sv, "audio/aiff"sv},
    {"ID3"sv, ""sv, "audio/mpeg"sv},
    {"OggS\0"sv, ""sv, "application/ogg"sv},
    {"MThd\x00\x00\x00\x06"sv, ""sv, "audio/midi"sv},
    {"RIFF\0\0\0\0AVI "sv, "\xFF\xFF\xFF\xFF\0\0\0\0\xFF\xFF\xFF\xFF"sv, "video/avi"sv},
    {"RIFF\0\0\0\0WAVE"sv, "\xFF\xFF\xFF\xFF\0\0\0\0\xFF\xFF\xFF\xFF"sv, "audio/wave"sv},
    {"\x1A\x45\xDF\xA3"sv, ""sv, "video/webm"sv},
    // fonts
    {"\0\0\0\0\0\0\0\0\0\0\0\0\0\0\0\0\0\0\0\0\0\0\0\0\0\0\0\0\0\0\0\0\0\0LP"sv,
     "\0\0\0\0\0\0\0\0\0\0\0\0\0\0\0\0\0\0\0\0\0\0\0\0\0\0\0\0\0\0\0\0\0\0\xFF\xFF"sv,
     "application/vnd.ms-fontobject"sv},
    {"\x00\x01\x00\x00"sv, ""sv, "font/ttf"sv},
    {"OTTO"sv, ""sv, "font/otf"sv},
    {"ttcf"sv, ""sv, "font/collection"sv},
    {"wOFF"sv, ""sv, "font/woff"sv},
    {"wOF2"sv, ""sv, "font/woff2"sv},
    // archives and modules
    {"\x1F\x8B\x08"sv, ""sv, "application/x-gzip"sv},
    {"PK\x03\x04"sv, ""sv, "application/zip"sv},
    {"Rar!\x1A\x07\x00"sv, ""sv, "application/x-rar-compressed"sv},
    {"Rar!\x1A\x07\x01\x00"sv, ""sv, "application/x-rar-compressed"sv},
    {"\x00\x61\x73\x6D"sv, ""sv, "application/wasm"sv},
};

// The caller ensures that four bytes exist from `at`. 00 00 00 18 gives 24.
std::uint32_t bigEndian(std::string_view b, std::size_t at) {
  std::uint32_t v = 0;
  for (std::size_t i = 0; i < 4; ++i) v = (v << 8) | static_cast<unsigned char>(b[at + i]);
  return v;
}

// An "ftyp" box whose major or a compatible brand is "mp4".
bool isMp4(std::string_view b) {
  if (b.size() < 12) return false;
  // The box's size comes first and must lie within the bytes sniffed, so a box longer than
  // sniffLength is not recognized.
  const std::uint32_t box = bigEndian(b, 0);
  if (box > b.size() || box % 4 != 0 || b.substr(4, 4) != "ftyp") return false;
  if (b.substr(8, 3) == "mp4") return true;
  // Compatible brands start at 16, four bytes each; bytes 12 to 15 are the minor version and are
  // skipped. A box of 24 has brands at 16 and 20. Three bytes are compared, so "mp41" and "mp42"
  // both count.
  for (std::size_t at = 16; at + 3 <= box; at += 4)
    if (b.substr(at, 3) == "mp4") return true;
  return false;
}

bool isBinaryByte(unsigned char c) {
  // Tab, line feed, form feed, carriage return and escape (0x1B) are left out, as they occur in
  // text. Bytes from 0x80 up are not binary either, so UTF-8 passes as text.
  return c <= 0x08 || c == 0x0B || (c >= 0x0E && c <= 0x1A) || (c >= 0x1C && c <= 0x1F);
}

}  // namespace

std::string_view sniffMediaType(std::string_view bytes) {
  const std::string_view b = bytes.substr(0, sniffLength);
  if (isHtml(b)) return "text/html; charset=utf-8";
  // Only XML may follow white space here; the loop below compares from the very first byte.
  if (matches(skipWhitespace(b), exact[0])) return exact[0].type;
  for (const Signature& s : exact)
    if (matches(b, s)) return s.type;
  if (isMp4(b)) return "video/mp4";
  // Empty input has no binary byte and so becomes text/plain.
  if (std::none_of(b.begin(), b.end(), [](char c) { return isBinaryByte(c); }))
    return "text/plain; charset=utf-8";
  return "application/octet-stream";
}

}  // namespace zarvel
