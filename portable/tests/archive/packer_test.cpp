/*
 * Packs real temporary folders and checks the archive bytes that come out. The fixture tests fill
 * a folder with put, then pack runs readStageFolder and writeZip over it. The result is read back
 * through ZipReader, compared with a second pack or inspected at fixed header offsets.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "archive/zip_reader.h"
#include "stage_folder.h"
#include "zip_writer.h"

namespace fs = std::filesystem;

namespace zarvel {
namespace {

class PackerTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // Named after the running test, so that fixture tests do not share files.
    root = fs::temp_directory_path() /
           ("zarvel-pack-" +
            std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()));
    // An aborted run may have left files here, and they would be packed too.
    fs::remove_all(root);
    fs::create_directories(root / "assets" / "assets");
    fs::create_directories(root / "empty-folder");
  }
  void TearDown() override { fs::remove_all(root); }
  void put(const std::string& name, const std::string& bytes) {
    std::ofstream(root / fs::path(name), std::ios::binary) << bytes;
  }
  std::vector<std::uint8_t> pack() {
    const StageFolder stage = readStageFolder(root);
    EXPECT_EQ(stage.error, "");
    // A failed write becomes an empty vector, and a staging error above is recorded without ending
    // the test.
    return writeZip(stage.entries).value_or(std::vector<std::uint8_t>{});
  }
  fs::path root;
};

TEST_F(PackerTest, NamesAreRelativeSortedByByteAndWithoutFolders) {
  put("index.html", "<html>");
  put("assets/assets/data.gz", std::string(3000, 'd'));
  put("assets/NOTICES", "n");
  // Upper-case Z (0x5A) sorts before lower-case a (0x61) by byte, which an alphabetical order
  // would reverse.
  put("Zeta.js", "z");
  put("app.js", "a");
  const StageFolder stage = readStageFolder(root);
  std::vector<std::string> names;
  for (const auto& e : stage.entries) names.push_back(e.name);
  EXPECT_EQ(names, (std::vector<std::string>{"Zeta.js", "app.js", "assets/NOTICES",
                                             "assets/assets/data.gz", "index.html"}));

  const auto bytes = pack();
  const auto z = ZipReader::open(bytes);
  ASSERT_TRUE(z.ok());
  EXPECT_EQ(z->size(), 5u);
  EXPECT_EQ(z->read("assets/assets/data.gz").bytes, std::string(3000, 'd'));
  // No entry has this name; it counts as a folder because other entries lie below it, which the
  // empty folder lacks.
  EXPECT_EQ(z->read("assets").status, EntryStatus::isFolder);
  EXPECT_EQ(z->read("empty-folder").status, EntryStatus::noSuchEntry);
}

// Identical content gives identical bytes, whatever the files' times or creation order.
TEST_F(PackerTest, TwoPacksOfTheSameContentAreByteIdentical) {
  put("b.txt", "second");
  put("a.txt", "first");
  const auto first = pack();
  // Recreating a.txt makes it the newer file, and b.txt is then dated 50 hours back.
  fs::remove(root / "a.txt");
  put("a.txt", "first");
  fs::last_write_time(root / "b.txt", fs::file_time_type::clock::now() - std::chrono::hours(50));
  EXPECT_EQ(pack(), first);
  // Shows that the equality above depends on the content.
  put("a.txt", "changed");
  EXPECT_NE(pack(), first);
}

// Every header field the packer fixes: method 8, DOS date 1980-01-01 00:00, no extra field.
TEST_F(PackerTest, HeadersAreFixed) {
  put("a.txt", "hello hello hello");
  const auto b = pack();
  // A local file header has 30 fixed bytes; u16 checks no bounds, so a shorter result must stop
  // here.
  ASSERT_GT(b.size(), 30u);
  // Zip fields are little-endian: bytes 0x21, 0x00 read as 0x21.
  auto u16 = [&](std::size_t at) { return b[at] | b[at + 1] << 8; };
  EXPECT_EQ(u16(4), 20);     // version needed
  EXPECT_EQ(u16(8), 8);      // deflate
  EXPECT_EQ(u16(10), 0);     // time
  // Month 1 shifted left by 5, plus day 1; the year bits are 0, meaning 1980.
  EXPECT_EQ(u16(12), 0x21);  // date
  EXPECT_EQ(u16(28), 0);     // extra length
}

TEST(PackerErrors, MissingFolderIsAnError) {
  EXPECT_NE(readStageFolder(fs::temp_directory_path() / "zarvel-no-such-folder").error, "");
}

}  // namespace
}  // namespace zarvel
