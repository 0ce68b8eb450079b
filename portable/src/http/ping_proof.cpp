/*
 * Makes and checks the keyed digest that answers a ping's challenge. One side vets the challenge's
 * form and turns it into hex through the HMAC it is handed. The other finds the hex in a reply's
 * head and compares it with the proof expected.
 */
#include "http/ping_proof.h"

#include <boost/beast/core/string.hpp>

#include "text/hex.h"
#include "text/trim_blanks.h"

namespace zarvel {
namespace {

// Takes as long for every text of one length, wherever they differ.
bool sameInConstantTime(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  unsigned char differ = 0;
  // No early exit: a differing byte leaves bits set in `differ`, and the loop still runs to the
  // end.
  for (std::size_t i = 0; i < a.size(); ++i) differ |= static_cast<unsigned char>(a[i] ^ b[i]);
  return differ == 0;
}

// The value of the one `name` field of a head; nullopt when there is none or more than one.
std::optional<std::string_view> onlyField(std::string_view head, std::string_view name) {
  std::optional<std::string_view> found;
  std::size_t at = head.find("\r\n");
  while (at != std::string_view::npos) {
    // `at` stands on the CRLF before a line, so the status line is passed over, and the last line
    // may come without a CRLF.
    const std::size_t next = head.find("\r\n", at + 2);
    const std::string_view line = head.substr(
        at + 2, next == std::string_view::npos ? std::string_view::npos : next - at - 2);
    const std::size_t colon = line.find(':');
    if (colon != std::string_view::npos && boost::beast::iequals(line.substr(0, colon), name)) {
      if (found) return std::nullopt;
      found = trimBlanks(line.substr(colon + 1));
    }
    at = next;
  }
  return found;
}

}  // namespace

bool isWellFormedChallenge(std::string_view text) {
  if (text.size() != 2 * challengeBytes) return false;
  for (char c : text) {
    if (!((c >= '0' && c <= '9') || (c >= 'a' && c <= 'f'))) return false;
  }
  return true;
}

std::optional<std::string> pingProof(std::span<const std::uint8_t> key, std::string_view challenge,
                                     const Hmac& hmac) {
  const auto digest = hmac(key, challenge);
  if (!digest.ok()) return std::nullopt;
  return toHex(*digest);
}

bool replyProves(std::string_view head, std::string_view proof) {
  // The space after 204 is required, even when no reason phrase follows it.
  if (!head.starts_with("HTTP/1.1 204 ")) return false;
  const std::optional<std::string_view> given = onlyField(head, proofHeader);
  return given && sameInConstantTime(*given, proof);
}

}  // namespace zarvel
