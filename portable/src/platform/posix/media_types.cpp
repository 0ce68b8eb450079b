#include <fstream>
#include <map>
#include <sstream>

#include "platform/platform.h"

namespace zarvel::platform {
namespace {

using TypeTable = std::map<std::string, std::string>;

std::string lowerAscii(std::string_view text) {
  std::string out(text);
  for (char& c : out) {
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
  }
  return out;
}

// Lines of "type ext ext ..."; "#" starts a comment. An extension keeps its first type.
void readTypes(const std::string& file, TypeTable& table) {
  std::ifstream in(file);
  std::string line;
  while (std::getline(in, line)) {
    line = line.substr(0, line.find('#'));
    std::istringstream words(line);
    std::string type;
    std::string extension;
    if (!(words >> type)) continue;
    while (words >> extension) {
      std::string key(1, '.');
      key.append(lowerAscii(extension));
      table.emplace(std::move(key), type);
    }
  }
}

TypeTable loadTypes() {
  TypeTable table;
  // The user's own file first, then the system's usual places.
  if (std::optional<std::string> home = env("HOME"); home && !home->empty()) {
    readTypes(*home + "/.mime.types", table);
  }
  for (const char* file : {"/etc/mime.types", "/etc/apache2/mime.types", "/etc/apache/mime.types",
                           "/etc/httpd/conf/mime.types"}) {
    readTypes(file, table);
  }
  return table;
}

}  // namespace

std::string systemMediaType(std::string_view extension) {
  static const TypeTable table = loadTypes();  // read once; thread-safe initialization
  auto found = table.find(lowerAscii(extension));
  return found == table.end() ? "" : found->second;
}

}  // namespace zarvel::platform
