#include <openssl/evp.h>
#include <openssl/hmac.h>

#include "platform/platform.h"

namespace zarvel::platform {

Result<Sha256Digest> hmacSha256(std::span<const std::uint8_t> key, std::string_view message) {
  Sha256Digest digest{};
  unsigned int length = 0;
  // A key of no bytes still needs a pointer that is not null.
  static constexpr std::uint8_t none = 0;
  if (HMAC(EVP_sha256(), key.empty() ? &none : key.data(), static_cast<int>(key.size()),
           reinterpret_cast<const unsigned char*>(message.data()), message.size(), digest.data(),
           &length) == nullptr ||
      length != digest.size())
    return Failure{"HMAC-SHA256 failed"};
  return digest;
}

}  // namespace zarvel::platform
