#pragma once
// A small blocking HTTP client for one question: does a launcher answer at this loopback
// address? It asks only 127.0.0.1.
#include <chrono>

#include "launcher/start_address.h"

namespace zarvel {

// True when a GET of the address's `ping` (with its Host) is answered 204 within `limit`.
bool answersPing(const StartAddress& address, std::chrono::milliseconds limit);

}  // namespace zarvel
