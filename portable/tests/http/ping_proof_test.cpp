/*
 * Tests a proof of identity carried in a ping reply: a keyed hash of a challenge that only a
 * holder of the same key can compute. First the form of the challenge is checked, then pingProof
 * with the platform's HMAC, and last how replyProves judges the head of a reply against the
 * expected proof.
 */
#include "http/ping_proof.h"

#include <gtest/gtest.h>

#include <vector>

#include "platform/platform.h"

namespace zarvel {
namespace {

const std::string challenge = "0f1e2d3c4b5a69788796a5b4c3d2e1f00f1e2d3c4b5a69788796a5b4c3d2e1f0";
const std::vector<std::uint8_t> key(32, 0x5a);

TEST(PingProof, ChallengeIs64LowerCaseHexDigits) {
  EXPECT_TRUE(isWellFormedChallenge(challenge));
  // One digit too few and one too many, capitals, and a last character just outside the hex
  // digits.
  for (const std::string& bad :
       {std::string(), challenge.substr(1), challenge + "0", std::string(64, 'A'),
        std::string(63, 'a') + "g", std::string(63, 'a') + " "}) {
    EXPECT_FALSE(isWellFormedChallenge(bad)) << bad;
  }
}

// The launcher's proof convinces the start that holds the same key, and no other.
TEST(PingProof, OnlyTheKeysProofPasses) {
  const std::optional<std::string> proof = pingProof(key, challenge, platform::hmacSha256);
  ASSERT_TRUE(proof);
  // The HMAC has 32 bytes, written as two hex digits each.
  EXPECT_EQ(proof->size(), 64u);
  // The head is handed over without the blank line that ends it on the wire.
  const auto head = [](const std::string& value) {
    return "HTTP/1.1 204 No Content\r\nCache-Control: no-store\r\nX-Zarvel-Proof: " + value;
  };
  EXPECT_TRUE(replyProves(head(*proof), *proof));

  // Differs from key in the lowest bit of each byte. The forged proof is well formed, so nothing
  // but its value can give it away.
  const std::vector<std::uint8_t> otherKey(32, 0x5b);
  const std::optional<std::string> forged = pingProof(otherKey, challenge, platform::hmacSha256);
  ASSERT_TRUE(forged);
  EXPECT_FALSE(replyProves(head(*forged), *proof));
  const std::string otherChallenge(64, 'a');
  // The challenge goes into the proof, so a reply to one challenge does not serve for another.
  EXPECT_NE(pingProof(key, otherChallenge, platform::hmacSha256), proof);

  const Hmac failing = [](std::span<const std::uint8_t>,
                          std::string_view) -> Result<std::array<std::uint8_t, 32>> {
    return Failure{"no provider"};
  };
  // A failing HMAC gives no proof at all, rather than an empty string that could be compared with
  // something.
  EXPECT_EQ(pingProof(key, challenge, failing), std::nullopt);
}

TEST(PingProof, AReplyProvesOnlyAsA204WithTheOneProof) {
  const std::string proof(64, 'c');
  struct Case {
    std::string head;
    bool proves;
  };
  // The header's name ignores case and spaces around the value are dropped, but the value itself
  // must match in case and length: 63 or 65 digits fail. Two proof headers are refused even when
  // both are right, and a longer name such as X-Zarvel-Proofs is a different header.
  const Case cases[] = {
      {"HTTP/1.1 204 No Content\r\nX-Zarvel-Proof: " + proof, true},
      {"HTTP/1.1 204 No Content\r\nx-zarvel-proof:" + proof + " ", true},
      {"HTTP/1.1 204 No Content\r\nA: b\r\nX-Zarvel-Proof: " + proof + "\r\nC: d", true},
      {"HTTP/1.1 204 No Content", false},
      {"HTTP/1.1 200 OK\r\nX-Zarvel-Proof: " + proof, false},
      {"HTTP/1.0 204 No Content\r\nX-Zarvel-Proof: " + proof, false},
      {"HTTP/1.1 409 Conflict\r\nX-Zarvel-Proof: " + proof, false},
      {"HTTP/1.1 204 No Content\r\nX-Zarvel-Proof: " + proof.substr(1), false},
      {"HTTP/1.1 204 No Content\r\nX-Zarvel-Proof: " + proof + "c", false},
      {"HTTP/1.1 204 No Content\r\nX-Zarvel-Proof: " + std::string(64, 'C'), false},
      {"HTTP/1.1 204 No Content\r\nX-Zarvel-Proof: " + proof + "\r\nX-Zarvel-Proof: " + proof,
       false},
      {"HTTP/1.1 204 No Content\r\nX-Zarvel-Proofs: " + proof, false},
  };
  for (const Case& c : cases) EXPECT_EQ(replyProves(c.head, proof), c.proves) << c.head;
}

}  // namespace
}  // namespace zarvel
