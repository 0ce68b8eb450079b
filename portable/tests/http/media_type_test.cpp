/*
 * Checks the three steps by which a name or its bytes lead to a media type: cutting the extension
 * from a name, looking it up in the built-in table and, failing that, sniffing the first bytes.
 * The sniffing cases are parameters of one test, instantiated in three groups for markup, binary
 * formats and the line between text and binary.
 */
#include "http/media_type.h"

#include <gtest/gtest.h>

#include <string>

#include "http/media_sniff.h"

namespace zarvel {
namespace {

TEST(MediaType, ExtensionIsFromTheLastDotOfTheLastSegment) {
  struct Case {
    const char* name;
    const char* ext;
  };
  // Both slash and backslash end a segment, so a dot in a folder's name gives no extension. The
  // dot is part of the result, a lone final dot included, and letters keep their case; folding it
  // is left to the table.
  for (const Case& c :
       {Case{"index.html", ".html"}, Case{"assets/assets/data.gz", ".gz"}, Case{"a.tar.gz", ".gz"},
        Case{"assets/NOTICES", ""}, Case{"a.b/NOTICES", ""}, Case{"a.b\\NOTICES", ""},
        Case{"x.", "."}, Case{".hidden", ".hidden"}, Case{"UP.JS", ".JS"}, Case{"", ""}})
    EXPECT_EQ(extensionOf(c.name), c.ext) << c.name;
}

TEST(MediaType, BuiltinTableKnowsCommonTypesInAnyCase) {
  EXPECT_EQ(builtinMediaType(".png"), "image/png");
  EXPECT_EQ(builtinMediaType(".PNG"), "image/png");
  EXPECT_EQ(builtinMediaType(".ttf"), "font/ttf");
  EXPECT_EQ(builtinMediaType(".json"), "application/json");
  EXPECT_EQ(builtinMediaType(".css"), "text/css; charset=utf-8");
  // An unknown extension gives an empty string, not a general binary type, so a caller can tell
  // that it still has to look at the bytes.
  EXPECT_EQ(builtinMediaType(".bin"), "");
  EXPECT_EQ(builtinMediaType(""), "");
}

struct Sniff {
  std::string bytes;
  const char* type;
};

// GoogleTest finds this by argument type, so it must stay in the namespace of Sniff. It shows at
// most 24 bytes, which keeps the 513-byte cases short in messages.
void PrintTo(const Sniff& s, std::ostream* os) {
  *os << ::testing::PrintToString(s.bytes.substr(0, 24)) << " -> " << s.type;
}

class MediaSniff : public ::testing::TestWithParam<Sniff> {};

TEST_P(MediaSniff, Identifies) { EXPECT_EQ(sniffMediaType(GetParam().bytes), GetParam().type); }

using namespace std::string_literals;

// White space before the markup is skipped and tag names ignore case. A tag counts once a space or
// ">" follows its name, hence the plain text for "<html" and "<pre>".
INSTANTIATE_TEST_SUITE_P(
    Markup, MediaSniff,
    ::testing::Values(Sniff{"<!DOCTYPE html><p>", "text/html; charset=utf-8"},
                      Sniff{" \n\t<html>", "text/html; charset=utf-8"},
                      Sniff{"<HtMl lang=fa>", "text/html; charset=utf-8"},
                      Sniff{"<!-- c -->", "text/html; charset=utf-8"},
                      Sniff{"<p>", "text/html; charset=utf-8"},
                      Sniff{"<pre>", "text/plain; charset=utf-8"},  // not the <p> tag
                      Sniff{"<html", "text/plain; charset=utf-8"},  // no tag end yet
                      Sniff{"<?xml version=\"1.0\"?>", "text/xml; charset=utf-8"},
                      Sniff{"  <?xml ", "text/xml; charset=utf-8"},
                      Sniff{"%PDF-1.7", "application/pdf"}));

// The s suffix keeps the zero bytes, at which a plain literal would end. The mp4 literals are
// split after \x18 and \x10 because the "f" of "ftyp" is a hex digit and would be read into the
// escape. Those two bytes are the length of the box: 24 and 16, exactly the bytes given. RIFF
// files are told apart by the name at offset 8.
INSTANTIATE_TEST_SUITE_P(
    ImagesFontsMedia, MediaSniff,
    ::testing::Values(
        Sniff{"\x89PNG\r\n\x1A\n\0\0\0\rIHDR"s, "image/png"}, Sniff{"GIF89a\1\0"s, "image/gif"},
        Sniff{"\xFF\xD8\xFF\xE0"s, "image/jpeg"}, Sniff{"RIFF\x10\0\0\0WEBPVP8 "s, "image/webp"},
        Sniff{"BM\0\0"s, "image/bmp"}, Sniff{"\0\0\1\0\x0A\0"s, "image/x-icon"},
        Sniff{"\0\1\0\0\0\x10"s, "font/ttf"}, Sniff{"OTTO\0\x0A"s, "font/otf"},
        Sniff{"wOF2\0\1"s, "font/woff2"}, Sniff{"wOFF\0\1"s, "font/woff"},
        Sniff{"ID3\3\0"s, "audio/mpeg"}, Sniff{"OggS\0\2"s, "application/ogg"},
        Sniff{"RIFF\0\0\0\0WAVEfmt "s, "audio/wave"},
        Sniff{"\0\0\0\x18"
              "ftypisom\0\0\0\0isommp41"s,
              "video/mp4"},
        Sniff{"\0\0\0\x10"
              "ftypmp42\0\0\0\0"s,
              "video/mp4"},
        Sniff{"\x1A\x45\xDF\xA3\x01"s, "video/webm"}, Sniff{"\0asm\1\0\0\0"s, "application/wasm"},
        Sniff{"PK\3\4\x14\0"s, "application/zip"}, Sniff{"\x1F\x8B\x08\0"s, "application/x-gzip"}));

// Tab, line feed, form feed, carriage return and escape pass as text; 0x00, 0x0B and 0x1F make the
// content binary. A UTF-16 byte order mark is judged before that, so the zero bytes after it do no
// harm.
INSTANTIATE_TEST_SUITE_P(
    TextOrBinary, MediaSniff,
    ::testing::Values(Sniff{"", "text/plain; charset=utf-8"},
                      Sniff{"precision mediump float;\n\tvoid main() {}\r\n\x0C\x1B",
                            "text/plain; charset=utf-8"},
                      Sniff{"\xD8\xB2\xD8\xA7\xD8\xB1\xD9\x88\xD9\x84",
                            "text/plain; charset=utf-8"},
                      Sniff{"\xEF\xBB\xBFtext", "text/plain; charset=utf-8"},
                      Sniff{"\xFE\xFF\0a"s, "text/plain; charset=utf-16be"},
                      Sniff{"\xFF\xFE"
                            "a\0"s,
                            "text/plain; charset=utf-16le"},
                      Sniff{"text\0more"s, "application/octet-stream"},
                      Sniff{"text\x0B", "application/octet-stream"},
                      Sniff{"abc\x1F", "application/octet-stream"},
                      // Only the first 512 bytes count.
                      Sniff{std::string(512, 'a') + '\0', "text/plain; charset=utf-8"},
                      Sniff{std::string(511, 'a') + '\0', "application/octet-stream"}));

}  // namespace
}  // namespace zarvel
