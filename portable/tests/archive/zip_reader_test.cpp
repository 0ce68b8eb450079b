/*
 * Builds small ZIP archives in memory, opens them with ZipReader and checks what reads give back.
 * One fixture archive serves the tests of names, contents and concurrent reads; the damage tests
 * build a good archive, change a copy at a known offset and expect a refusal. Where the refusal
 * falls matters: damage to the archive's structure must make open fail, while damage to an entry's
 * data or to its description must let open succeed and show as the status of read.
 */
#include "archive/zip_reader.h"

#include <gtest/gtest.h>

#include <thread>

#include "fixtures/archive.h"

namespace zarvel {
namespace {

using testing::archiveOf;
using testing::findSignature;
using testing::putU32;

// Each byte is bits 3 to 10 of i * 7919, so the text repeats every 2048 bytes and gives a
// compressor something to find. For i = 1, 7919 >> 3 is 989, which is stored as 0xDD.
std::string pattern(std::size_t n) {
  std::string s(n, '\0');
  for (std::size_t i = 0; i < n; ++i) s[i] = static_cast<char>((i * 7919) >> 3);
  return s;
}

class ZipReaderTest : public ::testing::Test {
 protected:
  // The folders assets and assets/assets have no entries of their own here; they exist through the
  // names of the files in them. This member stays above z because members are initialised in the
  // order of declaration and z is opened from it.
  const std::vector<std::uint8_t> bytes = archiveOf({
      {"index.html", "<!doctype html>"},
      {"assets/assets/data.gz", pattern(100000)},
      {"assets/NOTICES", "notices", ZipMethod::store},
      {"empty.txt", ""},
      {"Case.js", "upper"},
  });
  const ZipReader z = *ZipReader::open(bytes);
};

TEST_F(ZipReaderTest, ReadsEntriesOfBothMethods) {
  // Five files were put in, so folders implied by names do not count.
  EXPECT_EQ(z.size(), 5u);
  struct Case {
    const char* name;
    std::string bytes;
  };
  for (const Case& c :
       {Case{"index.html", "<!doctype html>"}, Case{"assets/assets/data.gz", pattern(100000)},
        Case{"assets/NOTICES", "notices"}, Case{"empty.txt", ""}, Case{"Case.js", "upper"}}) {
    const EntryRead r = z.read(c.name);
    EXPECT_EQ(r.status, EntryStatus::ok) << c.name;
    EXPECT_EQ(r.bytes, c.bytes) << c.name;
  }
}

TEST_F(ZipReaderTest, TellsMissingFolderAndInvalidNames) {
  struct Case {
    const char* name;
    EntryStatus status;
  };
  // A name is invalid by its form alone: empty, a slash at either end, or an empty, "." or ".."
  // segment. Well-formed names that match nothing give noSuchEntry. Matching is by exact case and
  // whole segments, so "asset" does not find the folder assets, and a backslash is an ordinary
  // character, not a separator.
  for (const Case& c : {
           Case{"assets", EntryStatus::isFolder},
           Case{"assets/assets", EntryStatus::isFolder},
           Case{"assets/", EntryStatus::invalidName},
           Case{"/index.html", EntryStatus::invalidName},
           Case{"assets//NOTICES", EntryStatus::invalidName},
           Case{"assets/./NOTICES", EntryStatus::invalidName},
           Case{"assets/assets/../NOTICES", EntryStatus::invalidName},
           Case{".", EntryStatus::invalidName},
           Case{"", EntryStatus::invalidName},
           Case{"case.js", EntryStatus::noSuchEntry},
           Case{"INDEX.HTML", EntryStatus::noSuchEntry},
           Case{"asset", EntryStatus::noSuchEntry},
           Case{"index.html/x", EntryStatus::noSuchEntry},
           Case{"assets\\NOTICES", EntryStatus::noSuchEntry},
       }) {
    const EntryRead r = z.read(c.name);
    EXPECT_EQ(r.status, c.status) << '"' << c.name << '"';
    EXPECT_TRUE(r.bytes.empty()) << c.name;
  }
}

TEST_F(ZipReaderTest, ConcurrentReadsEachGetTheirOwnCopy) {
  std::vector<std::thread> threads;
  // One int for each thread, so the threads write to separate elements and need no lock. The
  // counts are read after the joins.
  std::vector<int> good(8, 0);
  for (int t = 0; t < 8; ++t)
    threads.emplace_back([&, t] {
      for (int i = 0; i < 20; ++i)
        good[t] += z.read("assets/assets/data.gz").bytes == pattern(100000);
    });
  for (auto& t : threads) t.join();
  for (int g : good) EXPECT_EQ(g, 20);
}

TEST(ZipReaderFolders, FolderEntriesAreFoldersNotFiles) {
  // Here the folder has an entry of its own, written with a slash at its end; it is still asked
  // for as "assets", without the slash.
  const auto bytes = archiveOf({{"assets/", ""}, {"assets/a.txt", "a"}});
  const auto z = ZipReader::open(bytes);
  ASSERT_TRUE(z.ok());
  EXPECT_EQ(z->read("assets").status, EntryStatus::isFolder);
  EXPECT_EQ(z->read("assets/a.txt").bytes, "a");
}

// Damage at known places of a one-entry archive: local header at 0, data at 30 + name.
TEST(ZipReaderDamage, RefusesMalformedArchives) {
  const std::string name = "a.txt";
  const std::vector<std::uint8_t> good = archiveOf({{name, pattern(5000)}});
  const std::size_t dir = findSignature(good, 0x02014b50);
  const std::size_t end = findSignature(good, 0x06054b50);
  // The damages below write at fixed distances from these offsets, so the end record must have
  // been found inside the archive first.
  ASSERT_LT(end, good.size());

  struct Case {
    const char* what;
    std::function<void(std::vector<std::uint8_t>&)> damage;
  };
  // The fields are reached by their offsets in the ZIP records. From end: entry counts at 8 and
  // 10, directory size at 12, directory offset at 16. From dir: compressed size at 20, name length
  // at 28, local header offset at 42. Writing 0xFF to dir + 29, the high byte of the name length,
  // turns 5 into 0xFF05, or 65285.
  const std::vector<Case> cases = {
      {"empty", [](auto& b) { b.clear(); }},
      {"truncated end record", [](auto& b) { b.resize(b.size() - 3); }},
      {"trailing garbage", [](auto& b) { b.push_back(0); }},
      {"directory offset past end", [&](auto& b) { putU32(b, end + 16, 0xFFFFFF00); }},
      {"directory size past end", [&](auto& b) { putU32(b, end + 12, 0x7FFFFFFF); }},
      {"entry count too high", [&](auto& b) { b[end + 8] = b[end + 10] = 2; }},
      {"local header offset past end", [&](auto& b) { putU32(b, dir + 42, 0xFFFFFFF0); }},
      {"local header not a header", [&](auto& b) { b[0] = 'X'; }},
      {"compressed size past the data", [&](auto& b) { putU32(b, dir + 20, 0xFFFFFFFF); }},
      {"name length past the directory", [&](auto& b) { b[dir + 29] = 0xFF; }},
  };
  for (const Case& c : cases) {
    auto bytes = good;
    c.damage(bytes);
    EXPECT_FALSE(ZipReader::open(bytes).ok()) << c.what;
  }
}

// Damage that the directory cannot reveal shows when the entry is read.
TEST(ZipReaderDamage, ReadsOfCorruptDataFail) {
  const std::string name = "a.txt";
  const std::vector<std::uint8_t> good = archiveOf({{name, pattern(5000)}});
  const std::size_t dir = findSignature(good, 0x02014b50);
  // A local header has 30 fixed bytes, then the name: 30 + 5 = 35 for "a.txt".
  const std::size_t data = 30 + name.size();

  struct Case {
    const char* what;
    std::function<void(std::vector<std::uint8_t>&)> damage;
  };
  // In the directory entry, the flags are at 8 (bit 0 marks encryption), the method at 10, the CRC
  // at 16 and the uncompressed size at 24. The true size is 5000, so 5001 and 4999 test a miss by
  // one on either side.
  const std::vector<Case> cases = {
      {"crc mismatch", [&](auto& b) { b[dir + 16] ^= 1; }},
      {"flipped data byte", [&](auto& b) { b[data + 100] ^= 0x55; }},
      {"size claims more", [&](auto& b) { putU32(b, dir + 24, 5001); }},
      {"size claims less", [&](auto& b) { putU32(b, dir + 24, 4999); }},
      {"hostile size", [&](auto& b) { putU32(b, dir + 24, 0xFFFFFFFF); }},
      {"unknown method", [&](auto& b) { b[dir + 10] = 12; }},
      {"encrypted", [&](auto& b) { b[dir + 8] |= 1; }},
  };
  for (const Case& c : cases) {
    auto bytes = good;
    c.damage(bytes);
    const auto z = ZipReader::open(bytes);
    // Opening has to succeed, or the status of the read would prove nothing.
    ASSERT_TRUE(z.ok()) << c.what;
    EXPECT_EQ(z->read(name).status, EntryStatus::damaged) << c.what;
  }
}

TEST(ZipReaderDamage, StoredSizesMustAgree) {
  auto bytes = archiveOf({{"s", "stored", ZipMethod::store}});
  // Only the uncompressed size changes, to 3; the compressed size stays 6, the length of "stored".
  // A stored entry has the two equal, so the read must fail rather than return a shortened text.
  putU32(bytes, findSignature(bytes, 0x02014b50) + 24, 3);
  EXPECT_EQ(ZipReader::open(bytes)->read("s").status, EntryStatus::damaged);
}

}  // namespace
}  // namespace zarvel
