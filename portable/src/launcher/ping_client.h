#pragma once
// A small blocking HTTP client for one question: is the launcher that holds this key the one
// answering at this loopback address? It asks only 127.0.0.1.
#include <chrono>
#include <cstdint>
#include <functional>
#include <span>

#include "failure.h"
#include "http/ping_proof.h"
#include "launcher/start_address.h"

namespace zarvel {

// What the ping needs from the system; tests substitute each piece.
struct PingOs {
  std::function<Status(std::span<std::uint8_t> out)> randomBytes;  // the challenge's source
  Hmac hmac;
};

// True when a GET of the address's `ping` (with its Host and a fresh challenge) is answered 204
// with the proof of `key` for that challenge, all within `limit`.
bool provesLauncher(const StartAddress& address, std::span<const std::uint8_t> key,
                    std::chrono::milliseconds limit, const PingOs& os);

}  // namespace zarvel
