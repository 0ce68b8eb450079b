/*
 * Checks which page ids are well formed and which page may write through a SavingPage. Until a
 * claim is made any id is accepted; after that only the latest claimed id is. writeIfAccepted
 * gives an empty optional when the id is refused, and otherwise the Status of the write it ran.
 */
#include "launcher/saving_page.h"

#include <gtest/gtest.h>

#include <chrono>
#include <future>

namespace zarvel {
namespace {

TEST(PageId, WellFormedIsOneToSixtyFourLowerCaseHexDigits) {
  struct Case {
    std::string id;
    bool wellFormed;
  };
  for (const Case& c : {
           // The last id is built with its length, 5. Without it the string would end at the NUL
           // as "ab", which is well formed.
           Case{"0", true},
           Case{"0123456789abcdef", true},
           Case{std::string(64, 'f'), true},
           Case{"", false},
           Case{std::string(65, 'f'), false},
           Case{"ABCDEF", false},
           Case{"abcdeg", false},
           Case{"12 34", false},
           Case{"12-34", false},
           Case{std::string("ab\0cd", 5), false},
       }) {
    EXPECT_EQ(isWellFormedPageId(c.id), c.wellFormed) << c.id;
  }
}

TEST(SavingPage, TheLastClaimWins) {
  SavingPage p;
  EXPECT_TRUE(p.accepts("a"));
  EXPECT_TRUE(p.accepts("b"));
  p.claim("a");
  EXPECT_TRUE(p.accepts("a"));
  EXPECT_FALSE(p.accepts("b"));
  p.claim("b");
  EXPECT_FALSE(p.accepts("a"));
  EXPECT_TRUE(p.accepts("b"));
}

TEST(SavingPage, WritesOnlyForTheSavingPageOrWithoutId) {
  SavingPage p;
  p.claim("a");
  int writes = 0;
  const auto write = [&] {
    ++writes;
    return Status::success();
  };
  EXPECT_TRUE(p.writeIfAccepted("a", write));
  EXPECT_FALSE(p.writeIfAccepted("b", write));
  EXPECT_TRUE(p.writeIfAccepted(std::nullopt, write));
  EXPECT_EQ(writes, 2);
  const auto failing = [] { return Status(Failure{"disk full"}); };
  const std::optional<Status> failed = p.writeIfAccepted("a", failing);
  // The optional is filled although the write failed: it tells that the write ran, and the Status
  // inside tells how it went.
  ASSERT_TRUE(failed);
  EXPECT_FALSE(failed->ok());
}

// A claim that comes while an accepted write is under way waits for it, so the write cannot
// land after the newer page has read the file.
TEST(SavingPage, AClaimWaitsForTheWriteUnderWay) {
  SavingPage p;
  p.claim("a");
  std::promise<void> writing, release;
  auto save = std::async(std::launch::async, [&] {
    return p.writeIfAccepted("a", [&] {
      writing.set_value();
      release.get_future().wait();
      return Status::success();
    });
  });
  // The claim must start only once the write runs; were it first, "a" would be refused and the
  // write never entered.
  writing.get_future().wait();
  auto claim = std::async(std::launch::async, [&] { p.claim("b"); });
  // Here the timeout is the pass: the claim is still blocked while the write waits for release.
  EXPECT_EQ(claim.wait_for(std::chrono::milliseconds(200)), std::future_status::timeout);
  release.set_value();
  claim.get();
  EXPECT_TRUE(save.get());
  EXPECT_TRUE(p.accepts("b"));
  EXPECT_FALSE(p.writeIfAccepted("a", [] { return Status::success(); }));
}

}  // namespace
}  // namespace zarvel
