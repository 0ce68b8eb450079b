/*
 * Gives tests real files to work on. ScratchFolder hands out paths as UTF-8 strings, and readAll
 * and writeAll turn them back through toPath, so names outside ASCII survive on every system.
 */
#pragma once
// A fresh folder under the system's temporary folder, removed with everything in it at the end.
#include <filesystem>
#include <fstream>
#include <random>
#include <sstream>
#include <string>
#include <vector>

namespace zarvel::testing {

// A path built from a plain std::string would be read in the local code page on Windows; u8string
// fixes the encoding as UTF-8.
inline std::filesystem::path toPath(const std::string& utf8) {
  return std::filesystem::path(std::u8string(utf8.begin(), utf8.end()));
}

inline std::string fromPath(const std::filesystem::path& path) {
  std::u8string text = path.u8string();
  return std::string(text.begin(), text.end());
}

class ScratchFolder {
 public:
  ScratchFolder() {
    std::random_device seed;
    // The random number keeps test runs at the same time out of each other's folders.
    path_ = std::filesystem::temp_directory_path() / ("zarvel-test-" + std::to_string(seed()));
    std::filesystem::create_directories(path_);
  }
  // Not copyable, since the first copy destroyed would delete the folder under the other.
  ScratchFolder(const ScratchFolder&) = delete;
  ScratchFolder& operator=(const ScratchFolder&) = delete;
  ~ScratchFolder() {
    // The overload with an error code keeps a failed removal from throwing out of the destructor.
    std::error_code ignored;
    std::filesystem::remove_all(path_, ignored);
  }
  const std::filesystem::path& path() const { return path_; }
  // A path below the folder as UTF-8 text, in the system's own separators.
  std::string operator/(const std::string& name) const {
    return fromPath((path_ / toPath(name)).make_preferred());
  }
  std::vector<std::string> names(const std::string& below = "") const {
    std::vector<std::string> found;
    for (const auto& e : std::filesystem::directory_iterator(path_ / toPath(below))) {
      found.push_back(fromPath(e.path().filename()));
    }
    return found;
  }

 private:
  std::filesystem::path path_;
};

inline std::string readAll(const std::string& path) {
  // Binary mode keeps line ends as stored. A file that can't be opened reads as an empty string.
  std::ifstream in(toPath(path), std::ios::binary);
  std::ostringstream bytes;
  bytes << in.rdbuf();
  return bytes.str();
}

inline void writeAll(const std::string& path, const std::string& bytes) {
  std::ofstream out(toPath(path), std::ios::binary);
  out << bytes;
}

}  // namespace zarvel::testing
