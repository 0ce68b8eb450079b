#pragma once
// A progress file in memory behind the progress store's file operations, its reads and writes
// recorded, for the tests of the store and of the handler above it.
#include <gtest/gtest.h>

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "progress/progress_file.h"

namespace zarvel::testing {

struct ProgressInMemory {
  static constexpr const char* path = "/state/progress.json";

  ProgressOs os() {
    ProgressOs o;
    o.save = [this](const std::string& at, std::string_view bytes) -> Status {
      EXPECT_EQ(at, path);
      saves.emplace_back(bytes);
      if (onSave) onSave();
      if (saveFails) return Failure{"disk full"};
      stored = std::string(bytes);
      return Status::success();
    };
    o.readFile = [this](const std::string& at, std::size_t limit) -> Result<std::string> {
      ++reads;
      EXPECT_EQ(at, path);
      EXPECT_EQ(limit, progressBodyLimit);
      if (!readFailures.empty()) {
        Failure f = readFailures.front();
        readFailures.erase(readFailures.begin());
        return f;
      }
      if (!stored) return Failure{"no such file", 2, true};
      if (stored->size() > limit) return Failure{"too large", 27, false, true};
      return *stored;
    };
    o.sleepMs = [this](int ms) { sleeps.push_back(ms); };
    return o;
  }

  std::optional<std::string> stored;  // nullopt: no file
  std::vector<std::string> saves;     // every body a save was given, written or not
  std::vector<Failure> readFailures;  // the next reads fail with these, in turn
  std::vector<int> sleeps;
  std::function<void()> onSave;  // runs in each save, before it writes
  bool saveFails = false;
  int reads = 0;
};

}  // namespace zarvel::testing
