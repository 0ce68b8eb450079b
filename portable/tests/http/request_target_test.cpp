/*
 * Checks how a request target is split into an optional host and a decoded path. Both tests run a
 * table of the same Case type through parseRequestTarget, one with well-formed targets and one
 * with broken percent escapes, where percentDecode must fail too.
 */
#include "http/request_target.h"

#include <gtest/gtest.h>

namespace zarvel {
namespace {

struct Case {
  const char* target;
  // Holds the port as well when the target has one; nullopt when the target is not in absolute
  // form.
  std::optional<std::string> host;
  std::string path;
};

TEST(RequestTarget, OriginAndAbsoluteForms) {
  // The query is cut off before decoding, so "%zz" after the "?" marks no bad escape. A target of
  // neither form, such as "*", gives an empty path, while an absolute one without a path gives
  // "/".
  for (const Case& c : {
           Case{"/p/index.html", std::nullopt, "/p/index.html"},
           Case{"/p/index.html?x=1&y=%zz", std::nullopt, "/p/index.html"},
           Case{"/p/a#frag", std::nullopt, "/p/a"},
           Case{"/p/assets%2Fassets%2Fdata.gz", std::nullopt, "/p/assets/assets/data.gz"},
           Case{"/p/%d8%b2%D8%A7", std::nullopt, "/p/\xD8\xB2\xD8\xA7"},
           Case{"/a%20b", std::nullopt, "/a b"},
           Case{"/a+b", std::nullopt, "/a+b"},
           Case{"http://127.0.0.1:8080/p/x", "127.0.0.1:8080", "/p/x"},
           Case{"HTTP://localhost:1/p/x?q", "localhost:1", "/p/x"},
           Case{"http://127.0.0.1:8080", "127.0.0.1:8080", "/"},
           Case{"http://127.0.0.1:8080?q", "127.0.0.1:8080", "/"},
           Case{"*", std::nullopt, ""},
           Case{"127.0.0.1:8080", std::nullopt, ""},
       }) {
    const RequestTarget t = parseRequestTarget(c.target);
    EXPECT_FALSE(t.badEscape) << c.target;
    EXPECT_EQ(t.host, c.host) << c.target;
    EXPECT_EQ(t.path, c.path) << c.target;
  }
}

// The path is decoded up to the bad escape, so that a gate can still judge its beginning.
TEST(RequestTarget, InvalidPercentEncodingsAreMarked) {
  // In "/a%41%zz" the first escape becomes "A" and decoding stops at the second, leaving "/aA". In
  // "/%%41" the first "%" already fails, so the valid "%41" behind it is not reached.
  for (const Case& c : {
           Case{"/%", std::nullopt, "/"},
           Case{"/%4", std::nullopt, "/"},
           Case{"/a%41%zz", std::nullopt, "/aA"},
           Case{"/%g0", std::nullopt, "/"},
           Case{"/%%41", std::nullopt, "/"},
           Case{"http://h/p%x1", "h", "/p"},
           Case{"/a%2", std::nullopt, "/a"},
       }) {
    const RequestTarget t = parseRequestTarget(c.target);
    EXPECT_TRUE(t.badEscape) << c.target;
    EXPECT_EQ(t.host, c.host) << c.target;
    EXPECT_EQ(t.path, c.path) << c.target;
    // Unlike the parser, percentDecode yields no partial result.
    EXPECT_FALSE(percentDecode(c.target).has_value()) << c.target;
  }
}

}  // namespace
}  // namespace zarvel
