/*
 * Runs platform::hmacSha256 on published key and message pairs and compares each digest, written
 * as hex, with the expected one.
 */
#include <gtest/gtest.h>

#include <vector>

#include "platform/platform.h"
#include "text/hex.h"

namespace zarvel {
namespace {

// The test cases of RFC 4231 for HMAC-SHA256, a key longer than the block among them.
TEST(Hmac, MatchesTheStandardsTestVectors) {
  struct Case {
    std::vector<std::uint8_t> key;
    std::string message;
    std::string digest;
  };
  // SHA-256 works on blocks of 64 bytes. Keys of 20 and 4 bytes are padded with zeros to that
  // length, while the 131-byte key is first hashed down to 32 bytes, which is a separate path.
  const Case cases[] = {
      {std::vector<std::uint8_t>(20, 0x0b), "Hi There",
       "b0344c61d8db38535ca8afceaf0bf12b881dc200c9833da726e9376c2e32cff7"},
      {{'J', 'e', 'f', 'e'},
       "what do ya want for nothing?",
       "5bdcc146bf60754e6a042426089575c75a003f089d2739839dec58b964ec3843"},
      {std::vector<std::uint8_t>(131, 0xaa),
       "Test Using Larger Than Block-Size Key - Hash Key First",
       "60e431591ee0b67f0d8a26aacbf5b77f8e0bc6213728c5140546040f0ee37f54"},
  };
  for (const Case& c : cases) {
    const Result<platform::Sha256Digest> digest = platform::hmacSha256(c.key, c.message);
    ASSERT_TRUE(digest.ok()) << digest.failure().description;
    EXPECT_EQ(toHex(*digest), c.digest) << c.message;
  }
}

}  // namespace
}  // namespace zarvel
