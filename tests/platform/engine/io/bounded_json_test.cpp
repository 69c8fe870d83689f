/*
 * Checks a JSON reader that measures nesting and size on the raw text before it parses, and
 * answers a refusal with no value and a short reason. Two helpers for reports are checked as well:
 * one cuts unknown text down to a printable excerpt, the other turns a syntax error into a line
 * and column.
 */
#include "platform/engine/io/bounded_json.h"

#include <gtest/gtest.h>

using namespace bb;

namespace {

std::string Nested(int depth) { return std::string(depth, '[') + std::string(depth, ']'); }

TEST(BoundedJson, DepthCountsBracketsOutsideStrings) {
  struct Case {
    const char* text;
    int depth;
  };
  // Brackets inside strings do not count. The fourth text has an escaped quote that must not end
  // its string; in the fifth the backslash is itself escaped, so the quote after it does.
  for (Case c : {Case{"1", 0}, Case{"[]", 1}, Case{R"({"a":[{"b":2}]})", 3}, Case{R"(["[[[[", "\"[["])", 1},
                 Case{R"({"k\\":"]]]]{{{{"})", 1}}) {
    SCOPED_TRACE(c.text);
    EXPECT_EQ(JsonDepth(c.text, 64), c.depth);
  }
  // Past the limit the answer is -1, not the depth.
  EXPECT_EQ(JsonDepth(Nested(65), 64), -1);
}

TEST(BoundedJson, RefusesDeepOrBigTextBeforeParsingIt) {
  std::string why;
  EXPECT_FALSE(ParseBoundedJson(Nested(65000), {}, &why));
  EXPECT_EQ(why, "nested too deep");
  EXPECT_FALSE(ParseBoundedJson("\"" + std::string(2000, 'x') + "\"", {1000, 8}, &why));
  EXPECT_EQ(why, "too big");
  EXPECT_FALSE(ParseBoundedJson("{", {}, &why));
  EXPECT_EQ(why, "not valid JSON");
  // Exactly 64 levels still pass the default limits.
  auto ok = ParseBoundedJson(Nested(64));
  ASSERT_TRUE(ok);
  EXPECT_FALSE(ok->dump().empty()) << "what passes can be walked";
}

TEST(BoundedJson, LogExcerptIsShortAndPrintable) {
  EXPECT_EQ(LogExcerpt("TapTap"), "TapTap");
  EXPECT_EQ(LogExcerpt("a\nb\x01"), "a?b?");
  std::string huge(50'000'000, 'x');
  std::string out = LogExcerpt(huge);
  EXPECT_LT(out.size(), 100u);
  EXPECT_NE(out.find("50000000 bytes"), std::string::npos);
}

}  // namespace

TEST(BoundedJson, WhereJsonBreaksGivesLineAndColumn) {
  struct Case {
    const char* text;
    const char* where;
  };
  // Lines and columns count from 1: in the second text the stray brace is the seventh character.
  // Text that ends early is placed just past its last character.
  for (Case c :
       {Case{"{\"a\": 1}", ""}, Case{"{\"a\": }", " at line 1, column 7"},
        Case{"{\n  \"a\": 1,\n  \"b\" 2\n}", " at line 3, column 7"}, Case{"{\"a\": [1,\n", " at line 2, column 1"},
        // Too large for a double: refused without a place, never thrown out of the reader.
        Case{"{\"a\": 4e940}", ""}}) {
    SCOPED_TRACE(c.text);
    EXPECT_EQ(bb::WhereJsonBreaks(c.text), c.where);
  }
}
