/*
 * Saves progress files through the real file operations and through a logged copy of them in which
 * one chosen step fails. A save creates a temporary file beside the target, writes, flushes and
 * closes it, renames it over the target and then syncs the folder. The tests hold it to this order
 * and to its promise that a failure before or at the rename leaves the old file whole and no
 * temporary file behind.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include "launcher/system_os.h"
#include "progress/save.h"
#include "support/scratch_folder.h"

namespace zarvel {
namespace {

using testing::ScratchFolder;

Status save(const std::string& path, std::string_view bytes) {
  return saveWith(path, bytes, systemSaveOs());
}

// The save steps a test makes fail.
enum class Step { none, create, write, flush, close, rename };

// The system's file, with each step logged and one step made to fail.
struct WatchedFile final : WrittenFile {
  std::unique_ptr<WrittenFile> real;
  // Borrowed from the LoggedSave that made this file, which must outlive it.
  std::vector<std::string>* log;
  Step failing = Step::none;

  Status write(std::string_view bytes) override {
    // Each step is logged before it can fail, so the log of a failed save ends with the failing
    // step and whatever cleanup followed.
    log->push_back("write");
    if (failing != Step::write) return real->write(bytes);
    // Half the bytes reach the file before the failure.
    (void)real->write(bytes.substr(0, bytes.size() / 2));
    return Failure{"disk full", 28};
  }
  Status flush() override {
    log->push_back("flush");
    if (failing == Step::flush) return Failure{"disk full", 28};
    return real->flush();
  }
  Status close() override {
    log->push_back("close");
    // Closed all the same: the failure is the system's word that the data may not be there.
    Status closed = real->close();
    if (failing == Step::close) return Failure{"input/output error", 5};
    return closed;
  }
};

TEST(Save, CreatesTheFoldersAndStoresTheExactBytes) {
  ScratchFolder dir;
  std::string path = dir / "a/b/ZarvelRotbeh/progress.json";
  std::string bytes = "{\"introSeen\":true,\"province\":\"تهران\"}";
  ASSERT_TRUE(save(path, bytes).ok());
  EXPECT_EQ(testing::readAll(path), bytes);  // no line end added
  // The temporary file has been renamed, not copied, so the folder holds one name.
  EXPECT_EQ(dir.names("a/b/ZarvelRotbeh"), std::vector<std::string>{"progress.json"});
}

TEST(Save, ReplacesTheWholeFile) {
  ScratchFolder dir;
  std::string path = dir / "progress.json";
  // The first text is longer than the second, so writing over it in place without cutting the file
  // would leave a tail behind.
  ASSERT_TRUE(save(path, "{\"answers\":\"long long long long\"}").ok());
  ASSERT_TRUE(save(path, "{}").ok());
  EXPECT_EQ(testing::readAll(path), "{}");
  EXPECT_EQ(dir.names(), std::vector<std::string>{"progress.json"});
}

// The file operations of the system with a log, and one of them made to fail.
struct LoggedSave {
  SaveOs os = systemSaveOs();
  std::vector<std::string> log;
  explicit LoggedSave(Step failing = Step::none) {
    // The lambdas call this untouched copy; calling through os would lead back into themselves.
    // They also hold this, so a copied or moved LoggedSave would go on logging into the first one.
    SaveOs real = os;
    os.createExclusive =
        [this, real, failing](const std::string& path) -> Result<std::unique_ptr<WrittenFile>> {
      log.push_back("create");
      // No descriptor left: not a name taken, so no other name is tried.
      if (failing == Step::create) return Failure{"too many open files", 24};
      Result<std::unique_ptr<WrittenFile>> created = real.createExclusive(path);
      // A real failure passes through unchanged, so a name already taken still looks like one to
      // the save.
      if (!created.ok()) return created;
      auto file = std::make_unique<WatchedFile>();
      file->real = std::move(*created);
      file->log = &log;
      file->failing = failing;
      return std::unique_ptr<WrittenFile>(std::move(file));
    };
    os.replaceFile = [this, real, failing](const std::string& from,
                                           const std::string& to) -> Status {
      log.push_back("rename");
      if (failing == Step::rename) return Failure{"disk full", 28};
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
  // Flushing before the rename keeps the new name from pointing at data that has not reached the
  // disk. The folder is synced last because the rename itself is a change to the folder.
  EXPECT_EQ(logged.log, (std::vector<std::string>{"create", "write", "flush", "close", "rename",
                                                  "sync folder"}));
}

TEST(Save, AFailedStepLeavesTheOldFileAndNoTemporaryFile) {
  struct Case {
    Step failing;
    const char* failure;
    std::vector<std::string> log;
  };
  // The logs show how far each save gets. A failed write or flush is still followed by a close, so
  // the handle is not left open, but not by a rename. A failed close stops the rename too,
  // although every byte was handed over. Removing the temporary file is not logged and shows only
  // in the folder listing below.
  const Case cases[] = {
      {Step::create, "too many open files", {"create"}},
      {Step::write, "disk full", {"create", "write", "close"}},
      {Step::flush, "disk full", {"create", "write", "flush", "close"}},
      {Step::close, "input/output error", {"create", "write", "flush", "close"}},
      {Step::rename, "disk full", {"create", "write", "flush", "close", "rename"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(static_cast<int>(c.failing));
    ScratchFolder dir;
    std::string path = dir / "progress.json";
    // An old file has to be there first, or its survival could not be checked. Each case has its
    // own folder, so leftovers cannot pass from one to the next.
    testing::writeAll(path, "{\"old\":1}");
    LoggedSave logged(c.failing);
    Status saved = saveWith(path, "{\"new\":2222222}", logged.os);
    ASSERT_FALSE(saved.ok());
    EXPECT_EQ(saved.failure().description, c.failure);
    EXPECT_EQ(logged.log, c.log);
    EXPECT_EQ(testing::readAll(path), "{\"old\":1}");
    EXPECT_EQ(dir.names(), std::vector<std::string>{"progress.json"});
  }
}

TEST(Save, DrawsAnotherNameWhenTheTemporaryNameIsTaken) {
  ScratchFolder dir;
  testing::writeAll(dir / "progress-7.tmp", "someone else's");
  SaveOs os = systemSaveOs();
  // The first 7 meets the existing progress-7.tmp, the second 7 meets it again, and 8 gives a free
  // name. The empty list afterwards shows that all three numbers were drawn, so a repeated number
  // does not end the search.
  std::vector<std::uint32_t> numbers = {7, 7, 8};
  os.randomNumber = [&numbers] {
    std::uint32_t n = numbers.front();
    numbers.erase(numbers.begin());
    return n;
  };
  ASSERT_TRUE(saveWith(dir / "progress.json", "{}", os).ok());
  EXPECT_TRUE(numbers.empty());
  std::vector<std::string> names = dir.names();
  std::sort(names.begin(), names.end());
  // The listing is sorted because its order is not relied on. progress-8.tmp is absent, as it was
  // renamed to progress.json.
  EXPECT_EQ(names, (std::vector<std::string>{"progress-7.tmp", "progress.json"}));
  EXPECT_EQ(testing::readAll(dir / "progress-7.tmp"), "someone else's");
}

TEST(Save, AFolderThatCannotBeMadeIsAFailure) {
  ScratchFolder dir;
  // A regular file stands where the path needs a folder, so the folders below it cannot be made.
  testing::writeAll(dir / "file", "x");
  EXPECT_FALSE(save(dir / "file/ZarvelRotbeh/progress.json", "{}").ok());
}

}  // namespace
}  // namespace zarvel
