#pragma once
// How a second start tells the launcher its address file names from whoever holds that port
// now: its ping carries a fresh random challenge, and the launcher answers with the HMAC-SHA256
// of the challenge under the key it wrote beside its address. The page's own pings carry no
// challenge and get no proof.
#include <array>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <optional>
#include <span>
#include <string>
#include <string_view>

#include "failure.h"

namespace zarvel {

inline constexpr std::string_view challengeHeader = "X-Zarvel-Challenge";
inline constexpr std::string_view proofHeader = "X-Zarvel-Proof";
inline constexpr std::size_t challengeBytes = 32;

// HMAC-SHA256 of a message under a key (platform::hmacSha256).
using Hmac = std::function<Result<std::array<std::uint8_t, 32>>(std::span<const std::uint8_t> key,
                                                                std::string_view message)>;

// A challenge as a second start sends it: 64 lower-case hex digits.
bool isWellFormedChallenge(std::string_view text);

// The HMAC-SHA256 under `key` of the challenge's text, as 64 lower-case hex digits; nullopt when
// the HMAC fails.
std::optional<std::string> pingProof(std::span<const std::uint8_t> key, std::string_view challenge,
                                     const Hmac& hmac);

// True when `head`, a reply's status line and header lines, is a 204 of HTTP/1.1 whose proof
// header is `proof`. The proof is compared in constant time.
bool replyProves(std::string_view head, std::string_view proof);

}  // namespace zarvel
