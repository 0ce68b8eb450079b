// The progress body's JSON check against two references: a plain recognizer written off the
// grammar of RFC 8259 (strict UTF-8, escapes that make whole characters, numbers a double can
// hold), and nlohmann's full parser. Input: the body.
#include <cmath>
#include <cstdlib>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "fuzz_check.h"
#include "text/json_validity.h"

using namespace zarvel;

namespace {

// The methods share the cursor `at_`, which only moves forward. A method that fails may leave it
// mid-token, which is harmless because a failure refuses the whole text.
class Recognizer {
 public:
  explicit Recognizer(std::string_view text) : s_(text) {}

  bool json() {
    // Checked up front, so string() can work byte by byte and let everything from 0x20 up pass.
    if (!validUtf8()) return false;
    blanks();
    if (!value()) return false;
    blanks();
    return at_ == s_.size();
  }

 private:
  // Containers are kept on a stack of their own, so depth costs no recursion.
  bool value() {
    // The innermost container is last. For [1,{"a":2}] the stack goes "[", then "[{" while 2 is
    // read, then the two closers empty it and the value is complete.
    std::vector<char> open;
    for (;;) {
      blanks();
      if (peek('{') || peek('[')) {
        open.push_back(s_[at_++]);
        blanks();
        // An empty container is a finished value, so it falls through to the closing loop instead
        // of looking for an element.
        if (peek(open.back() == '{' ? '}' : ']')) {
          ++at_;
          open.pop_back();
        } else {
          if (open.back() == '{' && !member()) return false;
          continue;
        }
      } else if (!scalar()) {
        return false;
      }
      // After a value: close containers, or go on to the next element.
      for (;;) {
        if (open.empty()) return true;
        blanks();
        // After a comma the outer loop must find a value, so "[1,]" fails when scalar() meets the
        // bracket.
        if (peek(',')) {
          ++at_;
          if (open.back() == '{' && !member()) return false;
          break;
        }
        if (!peek(open.back() == '{' ? '}' : ']')) return false;
        ++at_;
        open.pop_back();
      }
    }
  }

  bool member() {
    blanks();
    if (!string()) return false;
    blanks();
    if (!peek(':')) return false;
    ++at_;
    return true;
  }

  bool scalar() {
    if (peek('"')) return string();
    for (std::string_view word : {"true", "false", "null"})
      if (s_.substr(at_, word.size()) == word) {
        at_ += word.size();
        return true;
      }
    return number();
  }

  bool number() {
    const std::size_t start = at_;
    if (peek('-')) ++at_;
    // A leading zero stands alone: "01" is read as 0, and the 1 left over is refused by the
    // caller.
    if (peek('0')) {
      ++at_;
    } else if (!digits()) {
      return false;
    }
    if (peek('.')) {
      ++at_;
      if (!digits()) return false;
    }
    if (peek('e') || peek('E')) {
      ++at_;
      if (peek('+') || peek('-')) ++at_;
      if (!digits()) return false;
    }
    // strtod needs a terminated string, hence the copy. It returns infinity for 1e400, which is
    // refused; 1e-400 becomes a tiny value or zero and is accepted.
    const std::string token(s_.substr(start, at_ - start));
    return std::isfinite(std::strtod(token.c_str(), nullptr));
  }

  bool digits() {
    const std::size_t start = at_;
    while (at_ < s_.size() && s_[at_] >= '0' && s_[at_] <= '9') ++at_;
    return at_ > start;
  }

  bool string() {
    if (!peek('"')) return false;
    ++at_;
    while (at_ < s_.size()) {
      const auto c = static_cast<unsigned char>(s_[at_++]);
      if (c == '"') return true;
      if (c < 0x20) return false;
      if (c != '\\') continue;
      if (at_ >= s_.size()) return false;
      const char e = s_[at_++];
      if (std::string_view("\"\\/bfnrt").find(e) != std::string_view::npos) continue;
      if (e != 'u') return false;
      const int unit = hex4();
      // A low surrogate may not come first. A high one must be followed at once by an escaped low
      // one: D83D then DE00 passes, D83D alone does not.
      if (unit < 0 || (unit >= 0xDC00 && unit <= 0xDFFF)) return false;
      if (unit >= 0xD800 && unit <= 0xDBFF) {
        if (s_.substr(at_, 2) != "\\u") return false;
        at_ += 2;
        const int low = hex4();
        // A failed hex4() gives -1, which the lower bound refuses as well.
        if (low < 0xDC00 || low > 0xDFFF) return false;
      }
    }
    return false;
  }

  // Returns the value of four hex digits in either case, or -1 when fewer remain or one is no
  // digit: "00e9" gives 233.
  int hex4() {
    if (s_.size() - at_ < 4) return -1;
    int v = 0;
    for (int i = 0; i < 4; ++i) {
      const char c = s_[at_++];
      const int d = c >= '0' && c <= '9'   ? c - '0'
                    : c >= 'a' && c <= 'f' ? c - 'a' + 10
                    : c >= 'A' && c <= 'F' ? c - 'A' + 10
                                           : -1;
      if (d < 0) return -1;
      v = v * 16 + d;
    }
    return v;
  }

  void blanks() {
    while (at_ < s_.size() &&
           (s_[at_] == ' ' || s_[at_] == '\t' || s_[at_] == '\n' || s_[at_] == '\r'))
      ++at_;
  }

  // False at the end of the text, so callers need no bounds check before looking ahead.
  bool peek(char c) const { return at_ < s_.size() && s_[at_] == c; }

  // Shortest forms only, no surrogates, nothing past U+10FFFF.
  bool validUtf8() const {
    std::size_t i = 0;
    while (i < s_.size()) {
      const auto b = static_cast<unsigned char>(s_[i]);
      // Continuation bytes (0x80 to 0xBF) cannot lead, nor can 0xC0 and 0xC1, which would only
      // begin overlong forms.
      const std::size_t n = b < 0x80   ? 1
                            : b < 0xC2 ? 0
                            : b < 0xE0 ? 2
                            : b < 0xF0 ? 3
                            : b < 0xF5 ? 4
                                       : 0;
      if (n == 0 || s_.size() - i < n) return false;
      // The mask keeps the lead byte's payload: 0x1F, 0x0F or 0x07 for two, three or four bytes.
      // E2 82 AC starts with 2 and ends as U+20AC.
      char32_t c = n == 1 ? b : b & (0x7F >> n);
      for (std::size_t k = 1; k < n; ++k) {
        const auto t = static_cast<unsigned char>(s_[i + k]);
        if ((t & 0xC0) != 0x80) return false;
        c = (c << 6) | (t & 0x3F);
      }
      if ((n == 3 && (c < 0x800 || (c >= 0xD800 && c <= 0xDFFF))) ||
          (n == 4 && (c < 0x10000 || c > 0x10FFFF)))
        return false;
      i += n;
    }
    return true;
  }

  // A view, so the text must outlive the recognizer.
  std::string_view s_;
  std::size_t at_ = 0;
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const unsigned char* data, std::size_t size) {
  const std::string_view text = fuzz::asText(data, size);
  const bool got = isValidJson(text);
  const bool plain = Recognizer(text).json();
  if (got != plain)
    fuzz::fail(got ? "accepted, but not JSON by the grammar" : "refused, but JSON by the grammar");

  // nlohmann's full parser, which builds the value, must agree where a text has no byte order
  // mark and no NUL (nlohmann skips the first and ends the text at the second).
  if (!text.starts_with("\xEF\xBB\xBF") && text.find('\0') == std::string_view::npos) {
    // With exceptions turned off, a syntax error gives a discarded value, which must occur exactly
    // when isValidJson refused the text.
    const nlohmann::json parsed = nlohmann::json::parse(text, nullptr, false);
    fuzz::expect(parsed.is_discarded() != got, "nlohmann's parser disagrees");
    if (got) fuzz::expect(isValidJson(parsed.dump()), "a valid value does not survive a dump");
  }
  return 0;
}
