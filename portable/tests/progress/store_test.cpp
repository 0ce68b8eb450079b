#include "progress/store.h"

#include <gtest/gtest.h>

#include <chrono>
#include <future>
#include <optional>
#include <vector>

#include "progress/save_names.h"
#include "support/progress_in_memory.h"

namespace zarvel {
namespace {

TEST(PageId, WellFormedIsOneToSixtyFourLowerCaseHexDigits) {
  struct Case {
    std::string id;
    bool wellFormed;
  };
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

// The store over a progress file in memory, its reads and writes recorded.
class Store : public ::testing::Test, protected testing::ProgressInMemory {
 protected:
  Store() { stored = "{\"index\":1}"; }

  // The text a read answers, nullopt when it cannot read now.
  std::optional<std::string> read(std::optional<std::string_view> page) {
    int answers = 0;
    std::optional<std::string> got;
    store.read(page, [&](std::optional<std::string> text) {
      ++answers;
      got = std::move(text);
    });
    EXPECT_EQ(answers, 1);
    return got;
  }

  // Which of pages "a" and "b" may save: "a", "b", "none set" (both), or "neither".
  std::string savingPage() const {
    const bool a = store.isSavingPage("a"), b = store.isSavingPage("b");
    return a && b ? "none set" : a ? "a" : b ? "b" : "neither";
  }

  ProgressStore store{path, os()};
};

TEST_F(Store, ReadsTheStoredBytesUnchanged) {
  stored = "{\"introSeen\":true,\"province\":\"\xD8\xAA\xD9\x87\xD8\xB1\xD8\xA7\xD9\x86\"}";
  EXPECT_EQ(read(std::nullopt), stored);
  const std::string largest = "\"" + std::string(16382, 'a') + "\"";
  stored = largest;
  EXPECT_EQ(read(std::nullopt), largest);
}

// No file the launcher wrote is longer than a save's body; a longer one is not read whole.
TEST_F(Store, AMissingInvalidOrOversizedFileReadsAsAnEmptyObjectAndIsLeftAlone) {
  const std::string tooLong = "\"" + std::string(16383, 'a') + "\"";
  for (const std::optional<std::string>& content :
       {std::optional<std::string>{}, std::optional<std::string>{"{\"a\":"},
        std::optional<std::string>{""}, std::optional<std::string>{"\xFF"},
        std::optional<std::string>{tooLong}}) {
    stored = content;
    reads = 0;
    EXPECT_EQ(read("a"), "{}");
    EXPECT_EQ(reads, 1);
    EXPECT_EQ(stored, content);
    EXPECT_TRUE(saves.empty());
    EXPECT_TRUE(sleeps.empty());
    EXPECT_EQ(savingPage(), "a");  // a good read, whatever the file held
  }
}

// A read that fails with the file there is tried again; one that keeps failing cannot be
// answered, never with "{}", which the page's next save would write over the progress, and
// claims nothing.
TEST_F(Store, AReadThatFailsIsTriedAgainThenAnsweredAsUnreadableWithoutAClaim) {
  struct Case {
    const char* what;
    int failures;
    bool readable;
    int reads;
  };
  for (const Case& c : {
           Case{"read at once", 0, true, 1},
           Case{"read at the second try", 1, true, 2},
           Case{"read at the last try", 9, true, 10},
           Case{"never read", 10, false, 10},
           Case{"out of descriptors for good", 50, false, 10},
       }) {
    SCOPED_TRACE(c.what);
    ASSERT_TRUE(read("a"));
    reads = 0;
    sleeps.clear();
    readFailures.assign(c.failures, Failure{"too many open files", 24});
    EXPECT_EQ(read("b"), c.readable ? stored : std::nullopt);
    EXPECT_EQ(reads, c.reads);
    EXPECT_EQ(sleeps, std::vector<int>(c.reads - 1, 100));
    EXPECT_EQ(savingPage(), c.readable ? "b" : "a");
    EXPECT_TRUE(saves.empty());
  }
}

TEST_F(Store, TheLastPageThatReadSaves) {
  EXPECT_EQ(savingPage(), "none set");
  read(std::nullopt);
  EXPECT_EQ(savingPage(), "none set");
  read("a");
  EXPECT_EQ(savingPage(), "a");
  read("b");
  EXPECT_EQ(savingPage(), "b");
  read(std::nullopt);  // a read without id claims nothing
  EXPECT_EQ(savingPage(), "b");
}

TEST_F(Store, WritesOnlyForTheSavingPageOrWithoutId) {
  EXPECT_EQ(store.save("b", std::nullopt, "{\"n\":1}"), SaveOutcome::written);  // no claim yet
  read("a");
  EXPECT_EQ(store.save("a", std::nullopt, "{\"n\":2}"), SaveOutcome::written);
  EXPECT_EQ(store.save("b", std::nullopt, "{\"n\":3}"), SaveOutcome::refused);
  EXPECT_EQ(store.save(std::nullopt, std::nullopt, "{\"n\":4}"), SaveOutcome::written);
  EXPECT_EQ(saves, (std::vector<std::string>{"{\"n\":1}", "{\"n\":2}", "{\"n\":4}"}));
  EXPECT_EQ(stored, "{\"n\":4}");
  saveFails = true;
  EXPECT_EQ(store.save("a", std::nullopt, "{\"n\":5}"), SaveOutcome::failed);
  EXPECT_EQ(store.save("b", std::nullopt, "{\"n\":6}"), SaveOutcome::refused);
  EXPECT_EQ(stored, "{\"n\":4}");
}

// Saves of the saving page in the order they arrive, each with its page and number: which are
// written, and what the file holds after them.
TEST_F(Store, ANumberedSaveIsWrittenOnlyWhenNewerThanTheLastWrittenOfItsPage) {
  struct Save {
    std::optional<std::string> page;
    std::optional<std::uint64_t> sequence;
    bool fails = false;
  };
  struct Case {
    const char* what;
    std::vector<Save> saves;
    std::vector<std::string> written;  // the indexes of the saves that reached the file
  };
  const std::optional<std::uint64_t> none;
  for (const Case& c : {
           Case{"in order", {{"a", 1}, {"a", 2}, {"a", 3}}, {"0", "1", "2"}},
           Case{"the newest first", {{"a", 3}, {"a", 1}, {"a", 2}}, {"0"}},
           Case{"the same number twice", {{"a", 2}, {"a", 2}}, {"0"}},
           Case{"gaps are fine", {{"a", 1}, {"a", 7}, {"a", 5}, {"a", 8}}, {"0", "1", "3"}},
           Case{"a failed write leaves the last number", {{"a", 2, true}, {"a", 1}}, {"0", "1"}},
           Case{"without a number always", {{"a", 5}, {"a", none}, {"a", 4}}, {"0", "1"}},
           Case{"without an id always", {{"a", 5}, {std::nullopt, 1}}, {"0", "1"}},
       }) {
    SCOPED_TRACE(c.what);
    ProgressStore fresh(path, os());
    fresh.read("a", [](std::optional<std::string>) {});
    saves.clear();
    for (std::size_t i = 0; i < c.saves.size(); ++i) {
      const Save& save = c.saves[i];
      saveFails = save.fails;
      const SaveOutcome outcome =
          fresh.save(save.page ? std::optional<std::string_view>(*save.page) : std::nullopt,
                     save.sequence, std::to_string(i));
      EXPECT_EQ(outcome, save.fails ? SaveOutcome::failed : SaveOutcome::written) << i;
    }
    EXPECT_EQ(saves, c.written);
  }
}

// The numbers are a page load's own: the next page starts again from 1.
TEST_F(Store, ANewPageNumbersItsSavesAfresh) {
  read("a");
  EXPECT_EQ(store.save("a", 40, "{\"n\":1}"), SaveOutcome::written);
  read("b");
  EXPECT_EQ(store.save("a", 41, "{\"n\":2}"), SaveOutcome::refused);
  EXPECT_EQ(store.save("b", 1, "{\"n\":3}"), SaveOutcome::written);
  // Taking the saving back: its next save is written, an older one after it is not.
  read("a");
  EXPECT_EQ(store.save("a", 2, "{\"n\":4}"), SaveOutcome::written);
  EXPECT_EQ(store.save("a", 1, "{\"n\":5}"), SaveOutcome::written);
  EXPECT_EQ(saves, (std::vector<std::string>{"{\"n\":1}", "{\"n\":3}", "{\"n\":4}"}));
}

// A read that comes while an accepted write is under way waits for it, so the write cannot
// land after the newer page has read the file; a ping's question does not wait.
TEST_F(Store, AReadWaitsForTheWriteUnderWay) {
  std::promise<void> writing, release;
  ProgressOs slow = os();
  slow.save = [&, save = slow.save](const std::string& path, std::string_view bytes) {
    writing.set_value();
    release.get_future().wait();
    return save(path, bytes);
  };
  ProgressStore slowStore(path, slow);
  slowStore.read("a", [](std::optional<std::string>) {});
  auto saving = std::async(std::launch::async, [&] { return slowStore.save("a", 1, "{\"n\":2}"); });
  writing.get_future().wait();
  EXPECT_FALSE(slowStore.lockIsFree());
  // A ping asks meanwhile, and waits for no write.
  auto asking = std::async(std::launch::async, [&] { return slowStore.isSavingPage("a"); });
  ASSERT_EQ(asking.wait_for(std::chrono::seconds(30)), std::future_status::ready);
  EXPECT_TRUE(asking.get());
  std::optional<std::string> seen;
  auto reading = std::async(std::launch::async, [&] {
    slowStore.read("b", [&](std::optional<std::string> text) { seen = std::move(text); });
  });
  EXPECT_EQ(reading.wait_for(std::chrono::milliseconds(200)), std::future_status::timeout);
  release.set_value();
  reading.get();
  EXPECT_EQ(saving.get(), SaveOutcome::written);
  EXPECT_EQ(seen, "{\"n\":2}");
  EXPECT_TRUE(slowStore.isSavingPage("b"));
  EXPECT_EQ(slowStore.save("a", 2, "{\"n\":3}"), SaveOutcome::refused);
}

}  // namespace
}  // namespace zarvel
