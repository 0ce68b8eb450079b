/*
 * Checks which page of several may save and which of its saves reach the file. A claim makes one
 * page the saving page and forgets the last written number. A save offered afterwards is refused
 * with no value if another page holds the claim, dropped as successful if its number is not newer,
 * and otherwise handed to the write callback, whose outcome is returned. Claims and writes exclude
 * each other across threads.
 */
#include "progress/saving_page.h"

#include <gtest/gtest.h>

#include <chrono>
#include <future>
#include <optional>
#include <vector>

namespace zarvel {
namespace {

TEST(PageId, WellFormedIsOneToSixtyFourLowerCaseHexDigits) {
  struct Case {
    std::string id;
    bool wellFormed;
  };
  // The length is checked on both sides of 64. The last id is built with length 5 to keep its zero
  // byte; a check that stopped there would see only "ab" and accept it.
  for (const Case& c : {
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

TEST(SaveSequence, IsADecimalFromOneTo2To53MinusOneWithoutLeadingZeros) {
  struct Case {
    std::string text;
    std::optional<std::uint64_t> value;
  };
  // 9007199254740991 is 2^53 - 1, the largest integer up to which a double holds every whole
  // number exactly, and the next one is refused. The text of twenty nines does not even fit 64
  // bits, so a parser that let it wrap around could return a wrong number.
  for (const Case& c : {
           Case{"1", 1}, Case{"42", 42}, Case{"9007199254740991", 9007199254740991u},
           Case{"", std::nullopt}, Case{"0", std::nullopt}, Case{"007", std::nullopt},
           Case{"9007199254740992", std::nullopt}, Case{"99999999999999999999", std::nullopt},
           Case{"-1", std::nullopt}, Case{"+1", std::nullopt}, Case{"1e3", std::nullopt},
           Case{" 1", std::nullopt}, Case{"1 ", std::nullopt},
           Case{"\xd9\xa1", std::nullopt},  // an Arabic-Indic one
       }) {
    EXPECT_EQ(parseSaveSequence(c.text), c.value) << c.text;
  }
}

// Saves of the saving page in the order they arrive, each with its page and number: which are
// written, and what the file holds after them.
TEST(SavingPage, ANumberedSaveIsWrittenOnlyWhenNewerThanTheLastWrittenOfItsPage) {
  struct Save {
    std::optional<std::string> page;
    std::optional<std::uint64_t> sequence;
    bool fails = false;
  };
  struct Case {
    const char* what;
    std::vector<Save> saves;
    std::vector<int> written;  // the indexes of the saves that reached `write`
  };
  const std::optional<std::uint64_t> none;
  // In the case with gaps, 1 and 7 are written, 5 is older than 7 and dropped, and 8 is written.
  // After a failed write of 2 the last number stays unset, so 1 is still written. A save without a
  // number is written but does not move the mark: after 5, the later 4 is dropped.
  for (const Case& c : {
           Case{"in order", {{"a", 1}, {"a", 2}, {"a", 3}}, {0, 1, 2}},
           Case{"the newest first", {{"a", 3}, {"a", 1}, {"a", 2}}, {0}},
           Case{"the same number twice", {{"a", 2}, {"a", 2}}, {0}},
           Case{"gaps are fine", {{"a", 1}, {"a", 7}, {"a", 5}, {"a", 8}}, {0, 1, 3}},
           Case{"a failed write leaves the last number", {{"a", 2, true}, {"a", 1}}, {0, 1}},
           Case{"without a number always", {{"a", 5}, {"a", none}, {"a", 4}}, {0, 1}},
           Case{"without an id always", {{"a", 5}, {std::nullopt, 1}}, {0, 1}},
       }) {
    SCOPED_TRACE(c.what);
    SavingPage p;
    p.claim("a");
    std::vector<int> written;
    for (int i = 0; i < static_cast<int>(c.saves.size()); ++i) {
      const Save& save = c.saves[i];
      const std::optional<Status> outcome =
          p.writeIfAccepted(save.page ? std::optional<std::string_view>(*save.page) : std::nullopt,
                            save.sequence, [&] {
                              written.push_back(i);
                              return save.fails ? Status(Failure{"disk full"}) : Status::success();
                            });
      // A save dropped as too old still has an outcome, and a successful one, since newer data is
      // already in the file. Only the list of indexes shows that its callback did not run.
      ASSERT_TRUE(outcome);
      EXPECT_EQ(outcome->ok(), !save.fails);
    }
    EXPECT_EQ(written, c.written);
  }
}

// The numbers are a page load's own: the next page starts again from 1.
TEST(SavingPage, ANewPageNumbersItsSavesAfresh) {
  SavingPage p;
  int writes = 0;
  const auto write = [&] {
    ++writes;
    return Status::success();
  };
  p.claim("a");
  // The optional is tested here, not the Status inside it: true means the page was accepted,
  // whether or not anything was written.
  EXPECT_TRUE(p.writeIfAccepted("a", 40, write));
  p.claim("b");
  // The number is higher than 40, but the claim has passed to the other page, and that is decided
  // first.
  EXPECT_FALSE(p.writeIfAccepted("a", 41, write));
  EXPECT_TRUE(p.writeIfAccepted("b", 1, write));
  EXPECT_EQ(writes, 2);
  // Taking the saving back: its next save is written, an older one after it is not.
  p.claim("a");
  // 2 is below the 40 written earlier under this id, so it is written only because the new claim
  // cleared the old number. The 1 after it is accepted but not written, which leaves the count at
  // 3.
  EXPECT_TRUE(p.writeIfAccepted("a", 2, write));
  EXPECT_TRUE(p.writeIfAccepted("a", 1, write));
  EXPECT_EQ(writes, 3);
}

TEST(SavingPage, TheLastClaimWins) {
  SavingPage p;
  // Before the first claim no page is shut out.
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
  EXPECT_TRUE(p.writeIfAccepted("a", std::nullopt, write));
  EXPECT_FALSE(p.writeIfAccepted("b", std::nullopt, write));
  // A save without an id cannot be matched to a page and is let through even while one holds the
  // claim.
  EXPECT_TRUE(p.writeIfAccepted(std::nullopt, std::nullopt, write));
  EXPECT_EQ(writes, 2);
  const auto failing = [] { return Status(Failure{"disk full"}); };
  const std::optional<Status> failed = p.writeIfAccepted("a", std::nullopt, failing);
  ASSERT_TRUE(failed);
  // A failed write is an outcome of its own, distinct from the empty optional of a refused page.
  EXPECT_FALSE(failed->ok());
}

// A claim that comes while an accepted write is under way waits for it, so the write cannot
// land after the newer page has read the file.
TEST(SavingPage, AClaimWaitsForTheWriteUnderWay) {
  SavingPage p;
  p.claim("a");
  // The first promise reports that the callback has been entered, and the second holds it there
  // until the test lets it go.
  std::promise<void> writing, release;
  auto save = std::async(std::launch::async, [&] {
    return p.writeIfAccepted("a", 1, [&] {
      writing.set_value();
      release.get_future().wait();
      return Status::success();
    });
  });
  // Without this wait the claim could come first, and the save would be refused instead of being
  // under way.
  writing.get_future().wait();
  auto claim = std::async(std::launch::async, [&] { p.claim("b"); });
  // The claim must still be blocked after 200 ms. EXPECT lets the test go on to the release below;
  // leaving here would hang, because the future of the save waits in its destructor for a callback
  // that is never released.
  EXPECT_EQ(claim.wait_for(std::chrono::milliseconds(200)), std::future_status::timeout);
  release.set_value();
  claim.get();
  // The save was accepted before the claim took effect, so it keeps its outcome. A later save of
  // the same page is refused, though its number is higher.
  EXPECT_TRUE(save.get());
  EXPECT_TRUE(p.accepts("b"));
  EXPECT_FALSE(p.writeIfAccepted("a", 2, [] { return Status::success(); }));
}

}  // namespace
}  // namespace zarvel
