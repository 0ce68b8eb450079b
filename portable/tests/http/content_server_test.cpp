/*
 * Runs serveContent on texts held in memory and checks the complete reply: status, headers and
 * body. The serve helper builds the request and passes in a reply that may already carry headers,
 * since much of what is tested is which of those survive. The cases go from whole files through
 * single and multiple ranges to conditional requests, HEAD and the choice of media type. No entity
 * tag or modification date is given for the content, and the expected answers to conditions rest
 * on that.
 */
#include "http/content_server.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>

namespace zarvel {
namespace {

// The offsets can be read off the text: digits at 0-9, small letters at 10-35, capitals at 36-61.
const std::string file = "0123456789abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ";  // 62

// The reply is taken by value, so a test can reuse its prepared headers; serveContent fills in the
// copy, which is returned.
Response serve(std::string method, HeaderList headers, std::string_view name = "a.txt",
               Response reply = {}, const std::string& bytes = file,
               MediaTypeLookup system = nullptr) {
  Request request;
  request.method = std::move(method);
  request.headers = std::move(headers);
  serveContent(request, name, bytes, system, reply);
  return reply;
}

TEST(ContentServer, WholeFile) {
  const Response r = serve("GET", {});
  EXPECT_EQ(r.status, 200);
  EXPECT_EQ(r.body, file);
  // Compares the whole list, so an extra header or another order fails too.
  EXPECT_EQ(r.headers, (HeaderList{{"Content-Type", "text/plain; charset=utf-8"},
                                   {"Accept-Ranges", "bytes"},
                                   {"Content-Length", "62"}}));
}

TEST(ContentServer, SingleRange) {
  const Response r = serve("GET", {{"Range", "bytes=10-15"}});
  EXPECT_EQ(r.status, 206);
  EXPECT_EQ(r.body, "abcdef");
  EXPECT_EQ(r.header("Content-Range"), "bytes 10-15/62");
  EXPECT_EQ(r.header("Content-Length"), "6");
  EXPECT_EQ(r.header("Content-Type"), "text/plain; charset=utf-8");
}

TEST(ContentServer, SeveralRangesAsMultipart) {
  // The second range is a suffix, the last three bytes: 59-61 of 62.
  const Response r = serve("GET", {{"Range", "bytes=0-2,-3"}});
  EXPECT_EQ(r.status, 206);
  const std::string type(r.header("Content-Type"));
  const std::string prefix = "multipart/byteranges; boundary=";
  ASSERT_TRUE(type.starts_with(prefix)) << type;
  // The server picks the boundary, so the expected body is built around the one it announced.
  const std::string b = type.substr(prefix.size());
  EXPECT_EQ(r.body, "--" + b +
                        "\r\nContent-Type: text/plain; charset=utf-8\r\nContent-Range: bytes "
                        "0-2/62\r\n\r\n012\r\n--" +
                        b +
                        "\r\nContent-Type: text/plain; charset=utf-8\r\nContent-Range: bytes "
                        "59-61/62\r\n\r\nXYZ\r\n--" +
                        b + "--\r\n");
  // The length covers delimiters and part headers, not just the six bytes asked for. Content-Range
  // stands in each part and must not appear on the reply itself.
  EXPECT_EQ(r.header("Content-Length"), std::to_string(r.body.size()));
  EXPECT_EQ(r.header("Content-Range"), "");
}

TEST(ContentServer, MultipartBoundaryNeverOccursInAPart) {
  // Two strings shaped like a boundary lie at 0-18 and 24-42, one wholly inside each requested
  // range. A boundary equal to either would end its part early.
  const std::string tricky = "zarvel-byteranges-0 and zarvel-byteranges-1 ..........";
  const Response r = serve("GET", {{"Range", "bytes=0-19,20-43"}}, "a.txt", {}, tricky);
  const std::string type(r.header("Content-Type"));
  const std::string b = type.substr(type.find('=') + 1);
  EXPECT_EQ(tricky.find(b), std::string::npos) << b;
}

TEST(ContentServer, UnsatisfiableRangeIs416) {
  Response pre;
  pre.headers = {{"Cache-Control", "no-store"}, {"Content-Type", "application/javascript"}};
  // Positions run from 0 to 61, so 62 is the first that cannot be satisfied. The prepared
  // Cache-Control stays, but the Content-Type goes, as it described a file that is not sent.
  const Response r = serve("GET", {{"Range", "bytes=62-"}}, "x.js", pre);
  EXPECT_EQ(r.status, 416);
  EXPECT_EQ(r.header("Content-Range"), "bytes */62");
  EXPECT_EQ(r.header("Cache-Control"), "no-store");
  EXPECT_EQ(r.header("Content-Type"), "");
  EXPECT_EQ(r.body, "");
}

TEST(ContentServer, RangesIgnoredWhenTheyOverlapBeyondTheSizeOrIfRangeIsSent) {
  // The first pair asks for 41 + 42 = 83 bytes of a 62-byte file. If-Range, as a tag or as a date,
  // has nothing to match here, so the range is dropped and the whole file sent.
  for (const HeaderList& h :
       {HeaderList{{"Range", "bytes=0-40,20-61"}},
        HeaderList{{"Range", "bytes=0-1"}, {"If-Range", "\"x\""}},
        HeaderList{{"Range", "bytes=0-1"}, {"If-Range", "Wed, 21 Oct 2015 07:28:00 GMT"}},
        HeaderList{{"Range", "pages=1"}}}) {
    const Response r = serve("GET", h);
    EXPECT_EQ(r.status, 200) << h[0].second;
    EXPECT_EQ(r.body, file);
  }
}

TEST(ContentServer, ConditionsWithoutValidators) {
  struct Case {
    HeaderList headers;
    int status;
  };
  // "*" matches because the file exists, even inside a list; a named tag matches nothing, so it
  // passes If-None-Match and fails If-Match. With both headers sent, If-Match is judged first:
  // 412, not 304. The date conditions have no date to compare with and change nothing.
  for (const Case& c : {
           Case{{{"If-None-Match", "*"}}, 304},
           Case{{{"If-None-Match", "\"a\", *"}}, 304},
           Case{{{"If-None-Match", "\"a\""}}, 200},
           Case{{{"If-None-Match", "W/\"\""}}, 200},
           Case{{{"If-Match", "*"}}, 200},
           Case{{{"If-Match", "\"a\""}}, 412},
           Case{{{"If-Match", "\"a\""}, {"If-None-Match", "*"}}, 412},
           Case{{{"If-Modified-Since", "Wed, 21 Oct 2015 07:28:00 GMT"}}, 200},
           Case{{{"If-Unmodified-Since", "Wed, 21 Oct 2015 07:28:00 GMT"}}, 200},
       }) {
    Response pre;
    pre.headers = {{"X-Content-Type-Options", "nosniff"},
                   {"Content-Type", "application/json"},
                   {"Content-Encoding", "gzip"}};
    const Response r = serve("GET", c.headers, "d.gz", pre);
    EXPECT_EQ(r.status, c.status) << c.headers[0].second;
    EXPECT_EQ(r.header("X-Content-Type-Options"), "nosniff");
    // Replies without the file lose the headers that described it, while nosniff, checked above
    // for every status, is kept.
    if (c.status != 200) {
      EXPECT_EQ(r.body, "");
      EXPECT_EQ(r.header("Content-Type"), "");
      EXPECT_EQ(r.header("Content-Encoding"), "");
    }
  }
}

TEST(ContentServer, HeadHasTheHeadersOfGetAndNoBody) {
  for (const HeaderList& h :
       {HeaderList{}, HeaderList{{"Range", "bytes=1-2"}}, HeaderList{{"Range", "bytes=1-2,4-5"}},
        HeaderList{{"Range", "bytes=100-"}}, HeaderList{{"If-None-Match", "*"}}}) {
    const Response get = serve("GET", h), head = serve("HEAD", h);
    EXPECT_EQ(head.status, get.status);
    // Content-Length must therefore be that of the body GET would send. For the two ranges the
    // boundary is part of Content-Type, so equal requests must get equal boundaries.
    EXPECT_EQ(head.headers, get.headers);
    EXPECT_EQ(head.body, "");
  }
}

TEST(ContentServer, ContentEncodingMeansNoContentLength) {
  Response pre;
  pre.headers = {{"Content-Type", "application/json"}, {"Content-Encoding", "gzip"}};
  for (const char* method : {"GET", "HEAD"}) {
    const Response r = serve(method, {}, "assets/assets/data.gz", pre);
    EXPECT_EQ(r.status, 200);
    // Searches the list itself, so a Content-Length with an empty value would be caught as well.
    EXPECT_TRUE(std::none_of(r.headers.begin(), r.headers.end(),
                             [](const auto& h) { return h.first == "Content-Length"; }));
    // The type set beforehand wins over the one the .gz extension would give.
    EXPECT_EQ(r.header("Content-Type"), "application/json");
    EXPECT_EQ(r.header("Accept-Ranges"), "bytes");
  }
}

TEST(ContentServer, TypeFromSystemTableThenBuiltinThenSniffing) {
  // An empty string means that the system does not know the extension, and the next source is
  // tried.
  const MediaTypeLookup system = [](std::string_view ext) {
    return ext == ".ico" ? std::string("image/vnd.microsoft.icon") : std::string();
  };
  const std::string png = "\x89PNG\r\n\x1A\n....";
  struct Case {
    const char* name;
    std::string bytes;
    const char* type;
  };
  // "logo.png" holds other text, which shows that the extension goes before the bytes. The names
  // from NOTICES on have no extension, or one that neither table knows, so their bytes decide; the
  // dot in "a.b/noext" belongs to the folder.
  for (const Case& c : {
           Case{"favicon.ico", "\0\0\1\0", "image/vnd.microsoft.icon"},
           Case{"logo.png", "not a png", "image/png"},
           Case{"assets/fonts/a.ttf", "x", "font/ttf"},
           Case{"assets/NOTICES", "licence text", "text/plain; charset=utf-8"},
           Case{"assets/shaders/ink.frag", "{\"sksl\":1}", "text/plain; charset=utf-8"},
           Case{"assets/AssetManifest.bin", std::string("\0\1\2", 3), "application/octet-stream"},
           Case{"logo.unknown", png, "image/png"},
           Case{"a.b/noext", "<html>", "text/html; charset=utf-8"},
       }) {
    const Response r = serve("GET", {}, c.name, {}, c.bytes, system);
    EXPECT_EQ(r.header("Content-Type"), c.type) << c.name;
  }
}

}  // namespace
}  // namespace zarvel
