/*
 * Checks that a save either puts the whole new content in place or leaves the old file as it was,
 * with no temporary file beside it. The plain tests call save on real files in a ScratchFolder.
 * The others start from systemSaveOs, swap single operations for lambdas that log, fail or hand
 * out chosen numbers, and pass the result to saveWith. Both the bytes and the folder's list of
 * names are then read back from disk.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include "save.h"
#include "scratch_folder.h"

namespace zarvel {
namespace {

using testing::ScratchFolder;

TEST(Save, CreatesTheFoldersAndStoresTheExactBytes) {
  ScratchFolder dir;
  // None of the three folders exists yet, so save has to make the whole chain.
  std::string path = dir / "a/b/ZarvelRotbeh/progress.json";
  // The province is outside ASCII, so a change of encoding on the way would show up in the byte
  // comparison.
  std::string bytes = "{\"introSeen\":true,\"province\":\"تهران\"}";
  ASSERT_TRUE(save(path, bytes).ok());
  EXPECT_EQ(testing::readAll(path), bytes);  // no line end added
  EXPECT_EQ(dir.names("a/b/ZarvelRotbeh"), std::vector<std::string>{"progress.json"});
}

TEST(Save, ReplacesTheWholeFile) {
  ScratchFolder dir;
  std::string path = dir / "progress.json";
  // The first text is longer than the second, so overwriting in place without cutting the file
  // would leave a tail behind the "{}".
  ASSERT_TRUE(save(path, "{\"answers\":\"long long long long\"}").ok());
  ASSERT_TRUE(save(path, "{}").ok());
  EXPECT_EQ(testing::readAll(path), "{}");
  EXPECT_EQ(dir.names(), std::vector<std::string>{"progress.json"});
}

// The file operations of the system with a log, and one of them made to fail.
struct LoggedSave {
  SaveOs os = systemSaveOs();
  std::vector<std::string> log;
  LoggedSave() {
    // Copied before any member is replaced: a wrapper calling through os would end up calling
    // itself without end.
    SaveOs real = os;
    // The lambdas hold this, so the LoggedSave must outlive every use of os, and a copy of it
    // would still log into the original.
    os.write = [this, real](platform::NewFile& f, std::string_view bytes) {
      log.push_back("write");
      return real.write(f, bytes);
    };
    os.flush = [this, real](platform::NewFile& f) {
      log.push_back("flush");
      return real.flush(f);
    };
    os.replaceFile = [this, real](const std::string& from, const std::string& to) {
      log.push_back("rename");
      return real.replaceFile(from, to);
    };
    os.syncFolder = [this, real](const std::string& folder) {
      log.push_back("sync folder");
      return real.syncFolder(folder);
    };
  }
};

TEST(Save, FlushesTheDataBeforeTheRename) {
  ScratchFolder dir;
  LoggedSave logged;
  ASSERT_TRUE(saveWith(dir / "progress.json", "{}", logged.os).ok());
  // Data renamed before its flush could be lost in a power cut while the new name survives;
  // syncing the folder last makes the rename itself durable. Comparing the whole log also demands
  // that each operation runs once.
  EXPECT_EQ(logged.log, (std::vector<std::string>{"write", "flush", "rename", "sync folder"}));
}

TEST(Save, AFailedStepLeavesTheOldFileAndNoTemporaryFile) {
  // Unscoped, so a failed check prints the step as a number: 0 for write, 1 for flush, 2 for
  // rename.
  enum Step { write, flush, rename };
  for (Step failing : {write, flush, rename}) {
    // A new folder for each step keeps a leftover of one failure out of the next round's list of
    // names.
    ScratchFolder dir;
    std::string path = dir / "progress.json";
    testing::writeAll(path, "{\"old\":1}");
    SaveOs os = systemSaveOs();
    SaveOs real = os;
    Failure broken{"disk full", 28};
    if (failing == write) {
      // Half the bytes reach the file before the failure.
      os.write = [real, broken](platform::NewFile& f, std::string_view bytes) -> Status {
        (void)real.write(f, bytes.substr(0, bytes.size() / 2));
        // When the 15 bytes saved below come in one write, 7 of them, {"new":, are already on disk
        // here, so the save has a partial file to clean up.
        return broken;
      };
    } else if (failing == flush) {
      os.flush = [broken](platform::NewFile&) -> Status { return broken; };
    } else {
      os.replaceFile = [broken](const std::string&, const std::string&) -> Status {
        return broken;
      };
    }
    Status saved = saveWith(path, "{\"new\":2222222}", os);
    ASSERT_FALSE(saved.ok()) << failing;
    EXPECT_EQ(saved.failure().description, "disk full");
    EXPECT_EQ(testing::readAll(path), "{\"old\":1}") << failing;
    EXPECT_EQ(dir.names(), std::vector<std::string>{"progress.json"}) << failing;
  }
}

TEST(Save, DrawsAnotherNameWhenTheTemporaryNameIsTaken) {
  ScratchFolder dir;
  testing::writeAll(dir / "progress-7.tmp", "someone else's");
  SaveOs os = systemSaveOs();
  // The two draws of 7 hit the file made above and 8 is free, so the save succeeds on its third
  // draw. An empty list afterwards proves that all three were used.
  std::vector<std::uint32_t> numbers = {7, 7, 8};
  os.randomNumber = [&numbers] {
    std::uint32_t n = numbers.front();
    numbers.erase(numbers.begin());
    return n;
  };
  ASSERT_TRUE(saveWith(dir / "progress.json", "{}", os).ok());
  EXPECT_TRUE(numbers.empty());
  std::vector<std::string> names = dir.names();
  // A directory listing comes in no fixed order, so it is sorted before the comparison.
  std::sort(names.begin(), names.end());
  EXPECT_EQ(names, (std::vector<std::string>{"progress-7.tmp", "progress.json"}));
  EXPECT_EQ(testing::readAll(dir / "progress-7.tmp"), "someone else's");
}

TEST(Save, AFolderThatCannotBeMadeIsAFailure) {
  ScratchFolder dir;
  testing::writeAll(dir / "file", "x");
  // A plain file stands where a folder is needed, which makes the failure certain without relying
  // on permissions.
  EXPECT_FALSE(save(dir / "file/ZarvelRotbeh/progress.json", "{}").ok());
}

}  // namespace
}  // namespace zarvel
