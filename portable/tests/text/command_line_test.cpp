/*
 * Checks windowsCommandLine against the rules by which Windows programs split a command line back
 * into arguments. Quotes go around an argument that is empty or holds a blank or a quote, and
 * backslashes are doubled only in front of a quote.
 */
#include <gtest/gtest.h>

#include "text/command_line.h"

namespace zarvel {
namespace {

TEST(WindowsCommandLine, QuotesEachArgumentByTheParserRules) {
  // In "C:\my path\" a single last backslash would escape the closing quote, and the argument
  // would run on into the next one.
  const std::pair<std::string, std::string> cases[] = {
      {"plain", "plain"},
      {"--app=http://127.0.0.1:5/ab/", "--app=http://127.0.0.1:5/ab/"},
      {"", "\"\""},
      {"two words", "\"two words\""},
      {"tab\there", "\"tab\there\""},
      {"say \"hi\"", "\"say \\\"hi\\\"\""},
      {"C:\\path\\", "C:\\path\\"},              // no blank: left alone
      {"C:\\my path\\", "\"C:\\my path\\\\\""},  // doubled before the closing quote
      {"a\\\\\"b", "\"a\\\\\\\\\\\"b\""},        // 2 backslashes + quote: 5 + quote
      {"a\\b c", "\"a\\b c\""},                  // backslashes elsewhere stay single
      {"رتبه یاب", "\"رتبه یاب\""},
  };
  for (const auto& [arg, quoted] : cases) {
    EXPECT_EQ(windowsCommandLine("C:\\p.exe", {arg}), "\"C:\\p.exe\" " + quoted) << arg;
  }
}

TEST(WindowsCommandLine, ProgramInQuotesAndArgumentsInOrder) {
  EXPECT_EQ(windowsCommandLine("C:\\Program Files\\x.exe", {"url.dll,FileProtocolHandler", "a b"}),
            "\"C:\\Program Files\\x.exe\" url.dll,FileProtocolHandler \"a b\"");
  // The program is quoted even without a blank, and no space trails it.
  EXPECT_EQ(windowsCommandLine("x.exe", {}), "\"x.exe\"");
}

}  // namespace
}  // namespace zarvel
