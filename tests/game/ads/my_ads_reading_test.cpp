// The configuration text rules, without a server.
#include <gtest/gtest.h>

#include "game/ads/my_ads_config_text.h"

namespace {

// The game's own identifier. Lines that carry it are skipped, so the game does not advertise
// itself.
const std::string kOwn = "com.boneblast.game";

// Builds one icon line of seven tab-separated fields: name, platform, picture address, store
// address, app identifier, priority and note. Priority is passed as text so that tests can supply
// malformed numbers.
std::string Icon(const std::string& name, const std::string& platform, const std::string& appId,
                 const std::string& priority) {
  return name + "\t" + platform + "\thttp://h/" + name + ".png\thttps://store/" + name + "\t" + appId + "\t" +
         priority + "\tnote";
}

// Fixes layout, platform and own identifier. The callback tells for an id and its fields whether
// the file is cached; it may be left empty.
MyADConfigReading Read(const std::string& text, std::function<bool(int, const std::vector<std::string>&)> cached = {}) {
  return ReadMyADConfig(text, kIconADLayout, "GP", kOwn, cached);
}

}  // namespace

// The first line is skipped whatever it holds. "name\tplatform" has just two fields and would stop
// the reading if it were treated as an entry.
TEST(MyAdsReading, OnlyAHeaderOffersNothing) {
  for (const char* text : {"name\tplatform", "", "header\n", "header\r\n"}) {
    auto r = Read(text);
    EXPECT_TRUE(r.complete) << text;
    EXPECT_TRUE(r.offered.empty() && r.downloaded.empty() && r.firstShow.empty()) << text;
  }
}

TEST(MyAdsReading, TrailingAndBlankLinesDoNotEndTheReading) {
  std::string body = "h\n" + Icon("a", "GP", "x.a", "50") + "\n\n  \r\n" + Icon("b", "GP", "x.b", "60") + "\r\n";
  auto r = Read(body);
  EXPECT_TRUE(r.complete);
  EXPECT_EQ(r.offered, (std::vector<int>{1, 4}));  // ids are line numbers, blank lines counted
  ASSERT_EQ(r.entries.size(), 6u);
  // The header keeps an empty slot, so an id can index the entries without an offset.
  EXPECT_TRUE(r.entries[0].empty());
  EXPECT_EQ(r.entries[4][0], "b");
  EXPECT_EQ(r.entries[4][6], "note\r");  // the carriage return stays in the last field
}

TEST(MyAdsReading, EntriesAreFilteredByIdentifierPlatformAndPriority) {
  std::string body = "h\n" + Icon("self", "GP", kOwn, "500") + "\n" + Icon("ios", "iOS", "x.i", "200") + "\n" +
                     Icon("off", "GP", "x.o", "0") + "\n" + Icon("neg", "GP", "x.n", "-5") + "\n" +
                     Icon("low", "GP", "x.l", "1") + "\n" + Icon("edge", "GP", "x.e", "100") + "\n" +
                     Icon("first", "GP", "x.f", "101") + "\n" + Icon("wide", "GP", "x.w", " +150 ") + "\textra\tmore";
  auto r = Read(body, [](int id, const std::vector<std::string>&) { return id == 3 || id == 5; });
  EXPECT_TRUE(r.complete);
  // Ids run from self = 1 to wide = 8. Offered entries need a priority above 0, which drops 3 and
  // 4.
  EXPECT_EQ(r.offered, (std::vector<int>{5, 6, 7, 8}));
  EXPECT_EQ(r.downloaded, (std::vector<int>{3, 5}));  // a cached entry counts even when not offered
  // The first show needs more than 100: "edge" with exactly 100 stays out, 101 gets in, and " +150
  // " is read as 150.
  EXPECT_EQ(r.firstShow, (std::vector<int>{7, 8}));
  EXPECT_EQ(r.entries[8].size(), 7u);  // fields past the seventh are dropped
}

TEST(MyAdsReading, AShortLineOrABadPriorityEndsTheReadingThere) {
  struct Case {
    std::string bad;
    const char* why;
  };
  for (const Case& c :
       {Case{"only\tfour\tfields\there", "fields"}, Case{Icon("bad", "GP", "x.b", "12.5"), "priority"},
        Case{Icon("bad", "GP", "x.b", "1,000"), "priority"}, Case{Icon("bad", "GP", "x.b", ""), "priority"}}) {
    std::string body =
        "h\n" + Icon("a", "GP", "x.a", "150") + "\n" + c.bad + "\n" + Icon("c", "GP", "x.c", "20") + "\n";
    auto r = Read(body);
    EXPECT_FALSE(r.complete) << c.bad;
    EXPECT_EQ(r.offered, (std::vector<int>{1})) << c.bad;
    EXPECT_EQ(r.firstShow, (std::vector<int>{1})) << c.bad;
    EXPECT_NE(r.stopReason.find(c.why), std::string::npos) << r.stopReason;
  }
  // A bad priority on an entry that is skipped anyway does not stop the reading.
  auto r = Read("h\n" + Icon("ios", "iOS", "x.i", "??") + "\n" + Icon("self", "GP", kOwn, "??") + "\n" +
                Icon("a", "GP", "x.a", "5"));
  EXPECT_TRUE(r.complete);
  EXPECT_EQ(r.offered, (std::vector<int>{3}));
}

// Video lines have nine fields, with the app identifier seventh and the priority eighth. v2
// carries the game's own identifier and is skipped, so only v1 is offered.
TEST(MyAdsReading, VideoLinesUseTheirOwnFieldPositions) {
  std::string body =
      "h\nv1\tGP\t1\tT\thttp://h/v1.mp4\tstore\tcom.other\t130\tn\nv2\tGP\t0\tT\thttp://h/v2.mp4\tstore\t" + kOwn +
      "\t130\tn\nv3\tGP\t\tT\thttp://h/v3.mp4\tstore\tcom.x\t9\n";
  auto r = ReadMyADConfig(body, kVideoADLayout, "GP", kOwn, {});
  EXPECT_FALSE(r.complete);  // v3 has 8 fields
  EXPECT_EQ(r.offered, (std::vector<int>{1}));
  EXPECT_EQ(r.firstShow, (std::vector<int>{1}));
}

// Surrounding white space and one sign are accepted; the rest must be digits that fit an int.
// 2147483647 is the largest value, and one more gives no value instead of wrapping. Leading zeros
// do not mean octal.
TEST(MyAdsReading, DecimalIntegers) {
  struct Case {
    const char* text;
    std::optional<int> value;
  };
  for (const Case& c :
       {Case{"300", 300}, Case{" -7 ", -7}, Case{"+12", 12}, Case{"\t45\r\n", 45}, Case{"007", 7},
        Case{"2147483647", 2147483647}, Case{"2147483648", std::nullopt}, Case{"", std::nullopt},
        Case{"-", std::nullopt}, Case{"1.5", std::nullopt}, Case{"1,000", std::nullopt}, Case{"1 000", std::nullopt},
        Case{"0x10", std::nullopt}, Case{"true", std::nullopt}, Case{"1e3", std::nullopt}, Case{"--1", std::nullopt}}) {
    EXPECT_EQ(ParseDecimalInt(c.text), c.value) << '"' << c.text << '"';
  }
}

TEST(MyAdsReading, HashIsStableAndSigned) {
  EXPECT_EQ(MyADStableHash(""), static_cast<int32_t>(2166136261u));  // FNV-1a offset basis
  // One FNV-1a round: the basis XOR 0x61, times 16777619, modulo 2^32. The top bit of the result
  // is set, so the signed value is negative.
  EXPECT_EQ(MyADStableHash("a"), static_cast<int32_t>(0xe40c292cu));
  EXPECT_EQ(MyADStableHash("http://h/icon.png"), MyADStableHash(std::string("http://h/") + "icon.png"));
  EXPECT_NE(MyADStableHash("http://h/a.png"), MyADStableHash("http://h/b.png"));
  EXPECT_STREQ(MyADPlatformCode(), "GP");
}

TEST(MyAdsReading, HighestPriorityTakesTheEarliestOnTies) {
  // Indexed by id, with slot 0 for the header line.
  std::vector<int> prio = {0, 50, 150, 150, 120};
  auto priority = [&](int id) { return prio[static_cast<size_t>(id)]; };
  EXPECT_EQ(HighestPriorityID(
                {1, 2, 3, 4}, [](int) { return true; }, priority),
            2);
  // Ids 2 and 3 both have 150. The one listed first wins, even though its id is larger.
  EXPECT_EQ(HighestPriorityID(
                {1, 3, 2, 4}, [](int) { return true; }, priority),
            3);
  // With both 150s ruled out, 120 beats 50. When the filter accepts nothing, as in the last call,
  // the result is -1 and not a valid id.
  EXPECT_EQ(HighestPriorityID(
                {1, 2, 3, 4}, [](int id) { return id != 2 && id != 3; }, priority),
            4);
  EXPECT_EQ(HighestPriorityID(
                {1, 2}, [](int) { return false; }, priority),
            -1);
}
