#include "http/request_reader.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "support/feed_reader.h"

namespace zarvel {
namespace {

using Step = RequestReader::Step;
using Refusal = RequestReader::Refusal;

// Feeds `bytes` in reads of the given sizes (the last size repeats) and writes down what is
// read: one line per request, then how reading ended. A request with a body has it read
// through `bodyLimit`.
std::string transcript(std::string_view bytes, std::vector<std::size_t> reads,
                       const ReaderLimits& limits = {}, std::size_t bodyLimit = 16) {
  RequestReader reader(limits);
  std::size_t fed = 0;
  std::size_t nextRead = 0;
  const auto feed = [&] {
    return feedReader(reader, bytes, fed, reads[std::min(nextRead++, reads.size() - 1)]);
  };
  std::string out;
  for (;;) {
    Step step;
    while ((step = reader.readHeader()) == Step::more)
      if (!feed()) return out + "end\n";
    if (step == Step::refused)
      return out + (reader.refusal() == Refusal::tooLarge ? "too large\n" : "malformed\n");
    const Request& r = reader.request();
    out += r.method + " " + r.target;
    for (const auto& [name, value] : r.headers) out += " [" + name + "=" + value + "]";
    if (!reader.bodyDone()) {
      while ((step = reader.readBody(bodyLimit)) == Step::more)
        if (!feed()) return out + " end of input in the body\n";
      if (step == Step::refused) return out + " body refused\n";
    }
    out += " {" + reader.takeBody() + "}\n";
    reader.nextRequest();
  }
}

// The same bytes in reads of every shape give the same transcript.
void expectRead(std::string_view bytes, std::string_view expected, const ReaderLimits& limits = {},
                std::size_t bodyLimit = 16) {
  const std::vector<std::vector<std::size_t>> shapes = {
      {1 << 30}, {1}, {2}, {3}, {7}, {1, 64}, {4096}, {5, 1, 1000, 3}};
  for (const auto& reads : shapes) {
    SCOPED_TRACE("first read " + std::to_string(reads[0]));
    EXPECT_EQ(transcript(bytes, reads, limits, bodyLimit), expected);
  }
}

std::string get(std::string_view target, std::string_view fields = "Host: t\r\n") {
  return "GET " + std::string(target) + " HTTP/1.1\r\n" + std::string(fields) + "\r\n";
}

TEST(RequestReader, ReadsHeadersAsSentOrRefusesThem) {
  struct Case {
    const char* name;
    std::string bytes;
    std::string expected;
  };
  const std::vector<Case> cases = {
      {"plain", "get /a?b HTTP/1.1\r\nHost: t\r\nx-One: 1\r\nX-ONE: 2\r\n\r\n",
       "get /a?b [Host=t] [x-One=1] [X-ONE=2] {}\nend\n"},
      {"HTTP/1.0 without fields", "GET / HTTP/1.0\r\n\r\n", "GET / {}\nend\n"},
      {"unfinished", "GET / HTTP/1.1\r\nHost: t\r\n", "end\n"},
      {"bare LF ends a line", "GET / HTTP/1.1\nHost: t\r\n\r\n", "malformed\n"},
      {"bare LF ends the header", "GET / HTTP/1.1\r\nHost: t\r\n\n", "malformed\n"},
      {"bare CR", "GET / HTTP/1.1\r\nHost: t\rx\r\n\r\n", "malformed\n"},
      {"no colon", "GET / HTTP/1.1\r\nHost t\r\n\r\n", "malformed\n"},
      {"NUL in a name", std::string("GET / HTTP/1.1\r\nX\0Y: 1\r\n\r\n", 27), "malformed\n"},
      {"other protocol", "PRI * HTTP/2.0\r\n\r\nSM\r\n\r\n", "malformed\n"},
      {"two Host fields", "GET / HTTP/1.1\r\nHost: t\r\nhost: t\r\n\r\n", "malformed\n"},
      {"gzip as the last coding", get("/", "Host: t\r\nTransfer-Encoding: gzip\r\n"),
       "malformed\n"},
      {"chunked before gzip", get("/", "Host: t\r\nTransfer-Encoding: chunked, gzip\r\n"),
       "malformed\n"},
      {"gzip beside a length",
       get("/", "Host: t\r\nTransfer-Encoding: gzip\r\nContent-Length: 3\r\n") + "abc",
       "malformed\n"},
      {"chunked beside a length",
       get("/", "Host: t\r\nContent-Length: 3\r\nTransfer-Encoding: chunked\r\n"), "malformed\n"},
      {"two lengths", get("/", "Host: t\r\nContent-Length: 3\r\nContent-Length: 4\r\n"),
       "malformed\n"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    expectRead(c.bytes, c.expected);
  }
}

// The limit counts the request line and every header byte, up to and with the blank line.
TEST(RequestReader, CutsTheHeaderAtTheSameByteWhateverTheReads) {
  const std::string start = "GET /";
  const std::string end = " HTTP/1.1\r\nHost: t\r\n\r\n";
  const auto ofSize = [&](std::size_t size) {
    return start + std::string(size - start.size() - end.size(), 'a') + end;
  };
  ReaderLimits small;
  small.headerBytes = 64;
  const std::string fits = ofSize(64);
  expectRead(fits, "GET " + fits.substr(4, fits.find(' ', 4) - 4) + " [Host=t] {}\nend\n", small);
  expectRead(ofSize(65), "too large\n", small);
  expectRead(ofSize(65).substr(0, 63), "end\n", small);  // a 64th byte could still end it

  // The real limit, reached by the request line alone.
  const ReaderLimits real;
  EXPECT_EQ(transcript(ofSize(real.headerBytes), {65536}).substr(0, 6), "GET /a");
  expectRead(ofSize(real.headerBytes + 1), "too large\n");
}

TEST(RequestReader, RefusesMoreFieldsThanTheLimit) {
  ReaderLimits limits;
  limits.headerFields = 3;
  expectRead(get("/", "Host: t\r\na:\r\nb: 2\r\n"), "GET / [Host=t] [a=] [b=2] {}\nend\n", limits);
  expectRead(get("/", "Host: t\r\na:\r\nb: 2\r\nc: 3\r\n"), "too large\n", limits);
}

TEST(RequestReader, ReadsBodiesThroughTheLimit) {
  const auto post = [](std::string fields, std::string body) {
    return "POST /p HTTP/1.1\r\n" + fields + "\r\n" + body;
  };
  struct Case {
    const char* name;
    std::string bytes;
    std::string expected;
  };
  const std::vector<Case> cases = {
      {"by length", post("Content-Length: 5\r\n", "hello"),
       "POST /p [Content-Length=5] {hello}\nend\n"},
      {"by length, at the limit", post("Content-Length: 16\r\n", std::string(16, 'x')),
       "POST /p [Content-Length=16] {xxxxxxxxxxxxxxxx}\nend\n"},
      {"by length, over it", post("Content-Length: 17\r\n", std::string(17, 'x')),
       "POST /p [Content-Length=17] body refused\n"},
      {"by length, unfinished", post("Content-Length: 5\r\n", "hel"),
       "POST /p [Content-Length=5] end of input in the body\n"},
      {"in chunks, with an extension and a trailer",
       post("Transfer-Encoding: chunked\r\n", "3;a=b\r\nabc\r\n2\r\nde\r\n0\r\nX-T: 1\r\n\r\n"),
       "POST /p [Transfer-Encoding=chunked] {abcde}\nend\n"},
      {"chunks over the limit",
       post("Transfer-Encoding: chunked\r\n", "9\r\n123456789\r\n9\r\n123456789\r\n0\r\n\r\n"),
       "POST /p [Transfer-Encoding=chunked] body refused\n"},
      {"a broken chunk", post("Transfer-Encoding: chunked\r\n", "3\r\nabcX\r\n0\r\n\r\n"),
       "POST /p [Transfer-Encoding=chunked] body refused\n"},
      {"LF and CR within chunk data",
       post("Transfer-Encoding: chunked\r\n", "3\r\n\n\r\n\r\n0\r\n\r\n"),
       "POST /p [Transfer-Encoding=chunked] {\n\r\n}\nend\n"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    expectRead(c.bytes, c.expected);
  }
}

// Every line of the framing ends with CRLF; a bare LF is refused as soon as it comes, with
// nothing after it.
TEST(RequestReader, RefusesABareLineFeedInTheChunkFraming) {
  const std::string head = "POST /p HTTP/1.1\r\nTransfer-Encoding: chunked\r\n\r\n";
  struct Case {
    const char* name;
    std::string body;
  };
  const std::vector<Case> cases = {
      {"ending a size line", "3\n"},      {"ending an extension", "3;a=b\n"},
      {"after chunk data", "3\r\nabc\n"}, {"after data that ends in CR", "1\r\n\r\n"},
      {"ending the last chunk", "0\n"},   {"ending a trailer field", "0\r\nX-T: 1\n"},
      {"ending the trailer", "0\r\n\n"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    expectRead(head + c.body, "POST /p [Transfer-Encoding=chunked] body refused\n");
  }
}

// Framing counts with the data: a size line, an extension or a trailer that never ends is cut
// once the raw body passes the limit and its margin, and the reader never holds more.
TEST(RequestReader, BoundsTheRawBytesOfAChunkedBody) {
  ReaderLimits limits;
  limits.headerBytes = 256;
  limits.framingBytes = 64;
  const std::string head = "POST /p HTTP/1.1\r\nTransfer-Encoding: chunked\r\n\r\n";
  const std::string refused = "POST /p [Transfer-Encoding=chunked] body refused\n";
  const std::string endless[] = {
      "1;" + std::string(1 << 20, 'e'),                // an extension
      "0\r\nX-Trailer: " + std::string(1 << 20, 't'),  // a trailer
      std::string(1 << 20, '0'),                       // a size line
  };
  for (const std::string& body : endless) expectRead(head + body, refused, limits);

  // Many short chunks with long extensions: little data, much framing.
  const std::string chunk = "1;ext=" + std::string(10, 'x') + "\r\nz\r\n";
  std::string chatty;
  for (int i = 0; i < 10; ++i) chatty += chunk;
  expectRead(head + chatty + "0\r\n\r\n", refused, limits);
  expectRead(head + chatty.substr(0, 3 * chunk.size()) + "0\r\n\r\n",
             "POST /p [Transfer-Encoding=chunked] {zzz}\nend\n", limits);

  // At the bound exactly (16 bytes of data limit and 64 of framing: 80 raw bytes), and one over.
  const auto ofRawSize = [](std::size_t raw) {
    return "1;e=" + std::string(raw - 14, 'x') + "\r\nz\r\n0\r\n\r\n";
  };
  ASSERT_EQ(ofRawSize(80).size(), 80u);
  expectRead(head + ofRawSize(80), "POST /p [Transfer-Encoding=chunked] {z}\nend\n", limits);
  expectRead(head + ofRawSize(81), refused, limits);

  // The refusal comes with the read that passes the margin, not at the end of the stream.
  RequestReader reader(limits);
  const std::string stream = head + endless[0];
  const std::size_t read = 100;
  std::size_t fed = 0;
  Step step = Step::more;
  while (step == Step::more && fed < stream.size()) {
    ASSERT_TRUE(feedReader(reader, stream, fed, read));
    step = reader.readHeader();
    if (step == Step::done) step = reader.readBody(16);
  }
  EXPECT_EQ(step, Step::refused);
  EXPECT_LE(fed, head.size() + 16 + limits.framingBytes + read);
}

TEST(RequestReader, ReadsPipelinedRequestsInOrder) {
  const std::string big = std::string(100'000, 'b');
  const std::string bytes = get("/1") + "POST /2 HTTP/1.1\r\nContent-Length: 3\r\n\r\nabc" +
                            get("/3", "Host: t\r\nX-Big: " + big + "\r\n") + get("/4");
  expectRead(bytes,
             "GET /1 [Host=t] {}\nPOST /2 [Content-Length=3] {abc}\nGET /3 [Host=t] [X-Big=" + big +
                 "] {}\nGET /4 [Host=t] {}\nend\n");
}

// Chunked framing needs a last coding of exactly "chunked" (one that only begins with it is
// not), and HTTP/1.1: in HTTP/1.0 a transfer coding makes the framing faulty.
TEST(RequestReader, RefusesCodingsThatAreNotExactlyChunked) {
  const std::string body = "3\r\nabc\r\n0\r\n\r\n";
  for (const char* coding : {"chunked\x99\x99", "chunked x", "chunked;q=1", "gzip;chunked"}) {
    SCOPED_TRACE(coding);
    expectRead("POST /p HTTP/1.1\r\nTransfer-Encoding: " + std::string(coding) + "\r\n\r\n" + body,
               "malformed\n");
  }
  expectRead("POST /p HTTP/1.0\r\nTransfer-Encoding: chunked\r\n\r\n" + body, "malformed\n");
  expectRead("POST /p HTTP/1.1\r\nTransfer-Encoding: gzip, CHUNKED ,\r\n\r\n" + body,
             "POST /p [Transfer-Encoding=gzip, CHUNKED ,] {abc}\nend\n");
}

// A quote left open in a chunk extension does not run on past the line end: the line is
// refused however the bytes come, all at once or a byte at a time.
TEST(RequestReader, JudgesAChunkLineAlikeHoweverItArrives) {
  expectRead("POST /p HTTP/1.1\r\nTransfer-Encoding: chunked\r\n\r\n5;x=\":\r\n2\r\nab\x1b",
             "POST /p [Transfer-Encoding=chunked] body refused\n");
}

}  // namespace
}  // namespace zarvel
