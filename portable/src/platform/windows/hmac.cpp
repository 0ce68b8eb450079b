/*
 * Computes an HMAC-SHA256 digest with the Windows CNG library. It opens a provider, creates a
 * keyed hash, feeds it the message and takes the digest; a failed step skips the later ones, and
 * the handles opened so far are still released.
 */
#include <windows.h>
// After windows.h, which defines its types.
#include <bcrypt.h>

#include "platform/platform.h"

namespace zarvel::platform {
namespace {

Failure bcryptFailure(const char* what, NTSTATUS status) {
  return Failure{std::string(what) + " failed with status " + std::to_string(status),
                 static_cast<int>(status)};
}

}  // namespace

Result<Sha256Digest> hmacSha256(std::span<const std::uint8_t> key, std::string_view message) {
  BCRYPT_ALG_HANDLE algorithm = nullptr;
  // The HMAC flag is what lets BCryptCreateHash take a key.
  NTSTATUS status = BCryptOpenAlgorithmProvider(&algorithm, BCRYPT_SHA256_ALGORITHM, nullptr,
                                                BCRYPT_ALG_HANDLE_HMAC_FLAG);
  if (status < 0) return bcryptFailure("BCryptOpenAlgorithmProvider", status);
  Sha256Digest digest{};
  BCRYPT_HASH_HANDLE hash = nullptr;
  // BCrypt takes its inputs as writable pointers but leaves them as they are.
  status = BCryptCreateHash(algorithm, &hash, nullptr, 0, const_cast<PUCHAR>(key.data()),
                            static_cast<ULONG>(key.size()), 0);
  // Names the step that the current status belongs to, for the message at the end; it changes
  // right after each call.
  const char* failed = "BCryptCreateHash";
  if (status >= 0) {
    status = BCryptHashData(hash, reinterpret_cast<PUCHAR>(const_cast<char*>(message.data())),
                            static_cast<ULONG>(message.size()), 0);
    failed = "BCryptHashData";
    if (status >= 0) {
      status = BCryptFinishHash(hash, digest.data(), static_cast<ULONG>(digest.size()), 0);
      failed = "BCryptFinishHash";
    }
    BCryptDestroyHash(hash);
  }
  BCryptCloseAlgorithmProvider(algorithm, 0);
  // Checked after the clean-up, so that a failure leaks neither handle.
  if (status < 0) return bcryptFailure(failed, status);
  return digest;
}

}  // namespace zarvel::platform
