// The request reader fed a connection's bytes, pipelined requests included. The same bytes must
// give the same requests however they are cut into reads, and each request must hold what a
// plain reading of HTTP/1.1 finds there: the header up to the first empty line, fields that are
// well-formed, a body framed by its length or by chunks decoded plainly, and the next request
// right behind it. Input: one byte of options (bit 0: the real limits instead of small ones;
// the rest: the sizes of the reads), then the bytes of the connection.
#include <algorithm>
#include <cctype>
#include <cstdint>
#include <string>
#include <vector>

#include "fuzz_check.h"
#include "http/request_reader.h"
#include "support/feed_reader.h"

using namespace zarvel;
using Step = RequestReader::Step;

namespace {

struct Read {
  Request request;
  bool http10 = false;
  bool bodyRead = false;  // the body was asked for (a POST) and came whole
  std::string body;
};

enum class End { input, malformed, tooLarge, bodyRefused, inputInBody, unreadBody };

struct Transcript {
  std::vector<Read> requests;
  End end = End::input;
  bool operator==(const Transcript& o) const {
    if (end != o.end || requests.size() != o.requests.size()) return false;
    for (std::size_t i = 0; i < requests.size(); ++i) {
      const Read &a = requests[i], &b = o.requests[i];
      if (a.request.method != b.request.method || a.request.target != b.request.target ||
          a.request.headers != b.request.headers || a.http10 != b.http10 ||
          a.bodyRead != b.bodyRead || a.body != b.body)
        return false;
    }
    return true;
  }
};

// Reads as a connection would: a request's body only for a POST (the one route that reads
// one), and the connection ends at a body left unread.
Transcript transcript(std::string_view bytes, const ReaderLimits& limits, std::size_t bodyLimit,
                      unsigned seed, bool oneByte) {
  RequestReader reader(limits);
  std::size_t fed = 0;
  const auto feed = [&] {
    seed = seed * 1103515245 + 12345;
    const std::size_t size = oneByte ? 1 : seed == 0 ? bytes.size() : 1 + (seed >> 16) % 700;
    return feedReader(reader, bytes, fed, size);
  };
  Transcript t;
  for (;;) {
    Step step;
    while ((step = reader.readHeader()) == Step::more)
      if (!feed()) return t;
    if (step == Step::refused) {
      t.end = reader.refusal() == RequestReader::Refusal::tooLarge ? End::tooLarge : End::malformed;
      return t;
    }
    Read r;
    r.request = reader.request();
    r.http10 = reader.http10();
    if (!reader.bodyDone()) {
      if (r.request.method != "POST") {
        t.requests.push_back(std::move(r));
        t.end = End::unreadBody;
        return t;
      }
      while ((step = reader.readBody(bodyLimit)) == Step::more)
        if (!feed()) {
          t.requests.push_back(std::move(r));
          t.end = End::inputInBody;
          return t;
        }
      if (step == Step::refused) {
        t.requests.push_back(std::move(r));
        t.end = End::bodyRefused;
        return t;
      }
      r.bodyRead = true;
    }
    r.body = reader.takeBody();
    t.requests.push_back(std::move(r));
    reader.nextRequest();
  }
}

bool isTokenChar(char c) {
  return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') ||
         std::string_view("!#$%&'*+-.^_`|~").find(c) != std::string_view::npos;
}
bool isToken(std::string_view s) {
  return !s.empty() && std::all_of(s.begin(), s.end(), isTokenChar);
}
bool isControl(char c) { return static_cast<unsigned char>(c) < 0x20 || c == 0x7F; }
bool sameText(std::string_view a, std::string_view b) {
  return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
           return std::tolower(static_cast<unsigned char>(x)) ==
                  std::tolower(static_cast<unsigned char>(y));
         });
}
std::vector<std::string_view> fieldValues(const Request& r, std::string_view name) {
  std::vector<std::string_view> values;
  for (const auto& [n, v] : r.headers)
    if (sameText(n, name)) values.push_back(v);
  return values;
}
// The elements of a comma-separated list, blanks around them dropped, empty ones left out.
std::vector<std::string_view> listElements(std::string_view list) {
  std::vector<std::string_view> out;
  std::size_t start = 0;
  for (;;) {
    const std::size_t comma = list.find(',', start);
    std::string_view e = list.substr(start, comma - start);
    while (!e.empty() && (e.front() == ' ' || e.front() == '\t')) e.remove_prefix(1);
    while (!e.empty() && (e.back() == ' ' || e.back() == '\t')) e.remove_suffix(1);
    if (!e.empty()) out.push_back(e);
    if (comma == std::string_view::npos) return out;
    start = comma + 1;
  }
}

// A chunked body read plainly off the grammar: size, extensions, data, the last chunk, the
// trailer fields, the empty line. Where it ends, and the data, when it is whole.
struct Chunked {
  bool whole = false;
  // A line of the framing ends with a bare LF: a reader refuses it on sight.
  bool bareLineFeed = false;
  std::string data;
  std::size_t end = 0;
  // Something a reader may refuse as readily as pass over: a chunk extension or a trailer field
  // that breaks the grammar, or a trailer field the parser judges (the framing, the
  // connection's options), as it judges them in the header.
  bool lenient = false;
};
Chunked decodeChunked(std::string_view s, std::size_t at) {
  Chunked c;
  // The end of the line from `from`; npos when it has none yet, or a bare LF comes first.
  const auto line = [&](std::size_t from) {
    const std::size_t eol = s.find("\r\n", from);
    const std::size_t lf = s.find('\n', from);
    if (lf < eol) {
      c.bareLineFeed = true;
      return std::string_view::npos;
    }
    return eol;
  };
  for (;;) {
    const std::size_t eol = line(at);
    if (eol == std::string_view::npos) return c;
    std::string_view sizeLine = s.substr(at, eol - at);
    std::uint64_t size = 0;
    std::size_t i = 0;
    for (; i < sizeLine.size() && std::isxdigit(static_cast<unsigned char>(sizeLine[i])); ++i) {
      if (size >> 60) return c;
      const char d = static_cast<char>(std::tolower(static_cast<unsigned char>(sizeLine[i])));
      size = size * 16 + static_cast<std::uint64_t>(d <= '9' ? d - '0' : d - 'a' + 10);
    }
    if (i == 0) return c;
    // Extensions: *( BWS ";" BWS name [ BWS "=" BWS ( token / quoted-string ) ] ). They mean
    // nothing here: one that breaks the grammar may be refused or passed over, as long as the
    // line still ends at its first CRLF.
    std::string_view ext = sizeLine.substr(i);
    const auto blanks = [&] {
      const std::size_t before = ext.size();
      while (!ext.empty() && (ext[0] == ' ' || ext[0] == '\t')) ext.remove_prefix(1);
      return ext.size() != before;
    };
    const auto token = [&] {
      std::size_t n = 0;
      while (n < ext.size() && isTokenChar(ext[n])) ++n;
      ext.remove_prefix(n);
      return n > 0;
    };
    const auto grammatical = [&] {
      for (;;) {
        if (blanks() && ext.empty()) return false;  // blanks lead only to a ";"
        if (ext.empty()) return true;
        if (ext[0] != ';') return false;
        ext.remove_prefix(1);
        blanks();
        if (!token()) return false;
        const std::string_view beforeValue = ext;
        blanks();
        if (ext.empty() || ext[0] != '=') {
          ext = beforeValue;
          continue;
        }
        ext.remove_prefix(1);
        blanks();
        if (!ext.empty() && ext[0] == '"') {
          std::size_t n = 1;
          for (; n < ext.size() && ext[n] != '"'; ++n) {
            if (ext[n] == '\\') ++n;
            if (n < ext.size() && isControl(ext[n]) && ext[n] != '\t') return false;
          }
          if (n >= ext.size()) return false;
          ext.remove_prefix(n + 1);
        } else if (!token()) {
          return false;
        }
      }
    };
    if (!grammatical()) c.lenient = true;
    at = eol + 2;
    if (size == 0) break;
    if (s.size() - at > size && s[at + size] == '\n') c.bareLineFeed = true;
    if (s.size() - at < size + 2 || s.substr(at + size, 2) != "\r\n") return c;
    c.data.append(s.substr(at, size));
    at += size + 2;
  }
  // Trailer fields, then the empty line. A line that begins with a blank continues the field
  // before it (obs-fold, which a recipient may take as a space).
  bool afterField = false;
  for (;;) {
    const std::size_t eol = line(at);
    if (eol == std::string_view::npos) return c;
    const std::string_view field = s.substr(at, eol - at);
    at = eol + 2;
    if (field.empty()) break;
    std::string_view value = field;
    if (field[0] == ' ' || field[0] == '\t') {
      c.lenient = c.lenient || !afterField;
    } else {
      const std::size_t colon = field.find(':');
      c.lenient = c.lenient || colon == std::string_view::npos || !isToken(field.substr(0, colon));
      const std::string_view name = field.substr(0, std::min(colon, field.size()));
      for (std::string_view judged :
           {"Content-Length", "Transfer-Encoding", "Connection", "Proxy-Connection"})
        c.lenient = c.lenient || sameText(name, judged);
      value = colon == std::string_view::npos ? std::string_view() : field.substr(colon + 1);
    }
    afterField = true;
    for (char ch : value) c.lenient = c.lenient || (isControl(ch) && ch != '\t');
  }
  c.end = at;
  c.whole = true;
  return c;
}

// A length checked by expectWellFormed: digits, the same in every element.
std::uint64_t lengthOf(std::string_view value) {
  const auto elements = listElements(value);
  fuzz::expect(!elements.empty(), "an empty length");
  std::uint64_t n = 0;
  for (char c : elements[0]) {
    fuzz::expect(n <= (UINT64_MAX - 9) / 10, "a length past 64 bits");
    n = n * 10 + static_cast<std::uint64_t>(c - '0');
  }
  return n;
}

void expectWellFormed(const Read& r, std::string_view header, const ReaderLimits& limits) {
  const Request& q = r.request;
  fuzz::expect(isToken(q.method), "method", q.method);
  fuzz::expect(!q.target.empty() && std::none_of(q.target.begin(), q.target.end(),
                                                 [](char c) { return c == ' ' || isControl(c); }),
               "target", q.target);
  fuzz::expect(header.size() <= limits.headerBytes, "a header over the limit was read");
  fuzz::expect(q.headers.size() <= limits.headerFields, "more fields than the limit");
  for (const auto& [name, value] : q.headers) {
    fuzz::expect(isToken(name), "field name", name);
    fuzz::expect(
        std::none_of(value.begin(), value.end(), [](char c) { return isControl(c) && c != '\t'; }),
        "a control byte in a field value", value);
    fuzz::expect(value.empty() || (value.front() != ' ' && value.front() != '\t' &&
                                   value.back() != ' ' && value.back() != '\t'),
                 "blanks around a field value", value);
  }
  fuzz::expect(fieldValues(q, "Host").size() <= 1, "two Host fields");
  const auto lengths = fieldValues(q, "Content-Length");
  const auto codings = fieldValues(q, "Transfer-Encoding");
  fuzz::expect(lengths.empty() || codings.empty(), "a length beside a transfer coding");
  if (!codings.empty()) {
    fuzz::expect(!r.http10, "a transfer coding in HTTP/1.0");
    std::string all;
    for (std::string_view v : codings) all += std::string(v) + ",";
    const auto elements = listElements(all);
    fuzz::expect(!elements.empty() && sameText(elements.back(), "chunked"),
                 "a transfer coding whose last coding is not chunked", all);
  }
  // Several lengths may stand for one when they write the same number (RFC 9110, 8.6).
  std::vector<std::string_view> values;
  for (std::string_view v : lengths)
    for (std::string_view e : listElements(v)) {
      fuzz::expect(std::all_of(e.begin(), e.end(), [](char c) { return c >= '0' && c <= '9'; }),
                   "a length that is no number", e);
      e.remove_prefix(std::min(e.find_first_not_of('0'), e.size() - 1));
      values.push_back(e);
    }
  for (std::string_view v : values) fuzz::expect(v == values.front(), "lengths that disagree", v);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const unsigned char* data, std::size_t size) {
  if (size == 0) return 0;
  const unsigned options = data[0];
  const std::string_view bytes = fuzz::asText(data + 1, size - 1);
  ReaderLimits limits;
  std::size_t bodyLimit = limits.bodyBytes;
  if ((options & 1) == 0) {
    limits.headerBytes = 512;
    limits.headerFields = 16;
    limits.bodyBytes = 64;
    limits.framingBytes = 64;
    bodyLimit = 64;
  }
  const Transcript whole = transcript(bytes, limits, bodyLimit, 0, false);
  fuzz::expect(transcript(bytes, limits, bodyLimit, 0, true) == whole,
               "read a byte at a time, the requests differ");
  fuzz::expect(transcript(bytes, limits, bodyLimit, options >> 1, false) == whole,
               "read in other pieces, the requests differ");

  // Each request from where the previous one ended.
  std::size_t at = 0;
  for (std::size_t i = 0; i < whole.requests.size(); ++i) {
    const Read& r = whole.requests[i];
    const std::size_t headerEnd = bytes.find("\r\n\r\n", at);
    fuzz::expect(headerEnd != std::string_view::npos, "a request read without its empty line");
    const std::string_view header = bytes.substr(at, headerEnd + 4 - at);
    fuzz::expect(header.starts_with(r.request.method + " " + r.request.target + " HTTP/1."),
                 "a request does not begin where the previous one ended");
    expectWellFormed(r, header, limits);
    at = headerEnd + 4;

    const bool last = i + 1 == whole.requests.size();
    const auto codings = fieldValues(r.request, "Transfer-Encoding");
    const auto lengths = fieldValues(r.request, "Content-Length");
    if (!codings.empty()) {
      const Chunked chunked = decodeChunked(bytes, at);
      if (!chunked.whole) {
        // Refusing, or waiting for more, is all a broken body may get; a bare LF is refused
        // where the lines before it were grammatical (past a quote left open in an extension,
        // where the data begins is anyone's guess).
        fuzz::expect(last && !r.bodyRead, "a broken chunked body was read");
        fuzz::expect(whole.end != End::inputInBody || !chunked.bareLineFeed || chunked.lenient,
                     "waiting on past a bare LF in the chunk framing");
        return 0;
      }
      if (r.bodyRead || !last) {
        fuzz::expect(r.body == chunked.data, "chunked body", r.body);
        at = chunked.end;
      } else {
        const bool fits = !chunked.lenient && chunked.data.size() <= bodyLimit &&
                          chunked.end - at <= bodyLimit + limits.framingBytes;
        fuzz::expect(whole.end != End::bodyRefused || !fits, "a body within the limits refused");
        // A quote left open in an extension keeps the parser asking for more: a wait that the
        // raw limit and the request's time limit end.
        fuzz::expect(whole.end != End::inputInBody || chunked.lenient,
                     "waiting for a body that is all there");
        return 0;
      }
    } else if (!lengths.empty()) {
      const std::uint64_t length = lengthOf(lengths[0]);
      if (last && whole.end != End::input) {
        fuzz::expect(whole.end != End::inputInBody || bytes.size() - at < length,
                     "a whole body taken for an unfinished one");
        fuzz::expect(whole.end != End::bodyRefused || length > bodyLimit,
                     "a body within the limit refused");
        return 0;
      }
      fuzz::expect(r.body == bytes.substr(at, length), "body by length");
      at += length;
    } else {
      fuzz::expect(r.body.empty(), "a body without framing");
    }
  }

  // How reading ended, judged on the bytes after the last request read.
  const std::string_view rest = bytes.substr(at);
  const std::size_t headerEnd = rest.find("\r\n\r\n");
  const std::size_t lines =
      headerEnd == std::string_view::npos
          ? 0
          : static_cast<std::size_t>(std::count(rest.begin(), rest.begin() + headerEnd, '\n'));
  const bool fits = headerEnd != std::string_view::npos && headerEnd + 4 <= limits.headerBytes &&
                    lines <= limits.headerFields;
  if (whole.end == End::input)
    fuzz::expect(!fits && rest.size() < limits.headerBytes,
                 "waiting for more although a whole header was there, or past the limit");
  if (whole.end == End::tooLarge)
    fuzz::expect(!fits, "a header within the limits called too large");
  return 0;
}
