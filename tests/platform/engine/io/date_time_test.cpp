/*
 * Checks date parsing, printing and zone conversion against fixed texts, with the process's time
 * zone switched through TZ. Texts enter by an exact pattern, a general reader or the round-trip
 * form, and the results are compared by kind, ticks or printed fields. Zone and clock are shared
 * by the whole process, so each test picks its zone before it converts anything and the fixture
 * puts both back afterwards.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <ctime>

#include "platform/engine/core/time.h"
#include "platform/engine/io/date_time.h"

namespace bb {
namespace {

// Quoted parts are literal text, so GMT has to appear as written and is not looked up as a zone.
constexpr const char* kGmtPattern = "ddd, dd MMM yyyy HH':'mm':'ss 'GMT'";
// Here zzz stands for a signed offset in hours and minutes, such as +08:00.
constexpr const char* kOffsetPattern = "ddd, dd MMM yyyy HH':'mm':'ss zzz";
// POSIX zone rules have their sign reversed: CET-1 is one hour ahead of universal time. Summer
// time runs from the last Sunday of March to the last Sunday of October, ending at 03:00. Spelling
// out the rule avoids needing a zone database.
constexpr const char* kBerlin = "CET-1CEST,M3.5.0,M10.5.0/3";
// Eight hours ahead of universal time all year, with no summer time.
constexpr const char* kShanghai = "CST-8";

// Runs a test in a chosen zone and puts the old one back.
class ZoneTest : public ::testing::Test {
 protected:
  void SetUp() override {
    const char* old = std::getenv("TZ");
    // Tells an unset TZ from an empty one, as the two are restored differently.
    hadZone_ = old != nullptr;
    // Copied, because a later setenv may invalidate the pointer getenv gave.
    if (old) oldZone_ = old;
  }
  void TearDown() override {
    if (hadZone_)
      setenv("TZ", oldZone_.c_str(), 1);
    else
      unsetenv("TZ");
    // The C library has to be told to read TZ again; changing the variable alone may leave the old
    // zone in force.
    tzset();
    // Drops the clock source and any advance a test has put in.
    Clock::Reset();
  }
  static void Zone(const char* tz) {
    setenv("TZ", tz, 1);
    tzset();
  }
  bool hadZone_ = false;
  std::string oldZone_;
};

// In rows with ok false the utc text is not looked at, because the loop moves on first.
struct ExactCase {
  const char* text;
  const char* pattern;
  bool ok;
  const char* utc;  // expected universal time in "O" form
};

TEST_F(ZoneTest, HttpDateFormsParseExactlyToUniversalTime) {
  // A zone far from universal time makes a mistaken local conversion show up as an eight-hour
  // error.
  Zone(kShanghai);
  // The day name belongs to the date as written, before the offset is applied. In the -09:30 row,
  // Saturday 23:19:37 plus 9:30 is 08:49:37 on Sunday.
  const ExactCase cases[] = {
      {"Sun, 06 Nov 1994 08:49:37 GMT", kGmtPattern, true, "1994-11-06T08:49:37.0000000Z"},
      {"sun, 06 nov 1994 08:49:37 GMT", kGmtPattern, true, "1994-11-06T08:49:37.0000000Z"},
      {"Tue, 29 Feb 2028 23:59:59 GMT", kGmtPattern, true, "2028-02-29T23:59:59.0000000Z"},
      {"Sun, 06 Nov 1994 16:49:37 +08:00", kOffsetPattern, true, "1994-11-06T08:49:37.0000000Z"},
      {"Sat, 05 Nov 1994 23:19:37 -09:30", kOffsetPattern, true, "1994-11-06T08:49:37.0000000Z"},
      {"Mon, 06 Nov 1994 08:49:37 GMT", kGmtPattern, false, ""},  // wrong day name
      {"Sun, 6 Nov 1994 08:49:37 GMT", kGmtPattern, false, ""},   // one-digit day
      {"Sun, 06 Nov 1994 08:49 GMT", kGmtPattern, false, ""},
      {"Sun, 06 Nov 1994 08:49:37 UTC", kGmtPattern, false, ""},
      {"Sun, 06 Nov 1994 08:49:37 GMT ", kGmtPattern, false, ""},  // trailing text
      {"Wed, 31 Apr 2024 08:00:00 GMT", kGmtPattern, false, ""},   // no such date
      {"Sun, 06 Nov 1994 24:00:00 GMT", kGmtPattern, false, ""},
      {"", kGmtPattern, false, ""},
  };
  for (const auto& c : cases) {
    auto d = DateTimeParse::Exact(c.text, c.pattern, true);
    ASSERT_EQ(d.has_value(), c.ok) << c.text;
    if (!d) continue;
    EXPECT_EQ(d->kind, DateTimeKind::Utc) << c.text;
    EXPECT_EQ(d->ToRoundTrip(), c.utc) << c.text;
    // The remainder handles the day change: 08 becomes 16, while 23 becomes 31 and wraps to 07.
    EXPECT_EQ(d->ToLocalTime().hour(), (d->hour() + 8) % 24) << c.text;
  }
}

TEST_F(ZoneTest, GeneralParseReadsIsoAndRfcTexts) {
  Zone(kShanghai);
  // A text that names a zone comes out as local time; one without keeps its fields and is
  // Unspecified. So 10:20:30+02:00 is 08:20:30 universal and 16:20:30 in this zone. A missing time
  // means midnight, and the short text leaves out the half second.
  struct Case {
    const char* text;
    bool ok;
    DateTimeKind kind;
    const char* shown;  // the result's own fields
  } cases[] = {
      {"2024-03-01T10:20:30Z", true, DateTimeKind::Local, "2024-03-01 18:20:30"},
      {"2024-03-01T10:20:30.5+02:00", true, DateTimeKind::Local, "2024-03-01 16:20:30"},
      {"2024-03-01 10:20", true, DateTimeKind::Unspecified, "2024-03-01 10:20:00"},
      {"2024-03-01", true, DateTimeKind::Unspecified, "2024-03-01 00:00:00"},
      {"Sun, 06 Nov 1994 08:49:37 GMT", true, DateTimeKind::Local, "1994-11-06 16:49:37"},
      {"6 Nov 1994 08:49:37 +0000", true, DateTimeKind::Local, "1994-11-06 16:49:37"},
      {"  2024-03-01T10:20:30  ", true, DateTimeKind::Unspecified, "2024-03-01 10:20:30"},
      {"2024-02-30", false, DateTimeKind::Unspecified, ""},
      {"yesterday", false, DateTimeKind::Unspecified, ""},
      {"2024-03-01T10:20:30+25:00", false, DateTimeKind::Unspecified, ""},
      {"", false, DateTimeKind::Unspecified, ""},
  };
  for (const auto& c : cases) {
    auto d = DateTimeParse::General(c.text);
    ASSERT_EQ(d.has_value(), c.ok) << c.text;
    if (!d) continue;
    EXPECT_EQ(d->kind, c.kind) << c.text;
    EXPECT_EQ(d->ToShortText(), c.shown) << c.text;
  }
}

TEST_F(ZoneTest, RoundTripFormKeepsTheInstantInTwoZones) {
  // The second zone is five hours behind universal time and four in summer, so the July date below
  // has to be written with its summer offset.
  for (const char* zone : {kShanghai, "EST5EDT,M3.2.0,M11.1.0"}) {
    Zone(zone);
    // The 1234567 counts units of 100 nanoseconds, printed as the seven decimals .1234567; nothing
    // is rounded away, so ticks can be compared exactly.
    DateTime local = DateTime::FromParts(2024, 7, 14, 9, 5, 0, 1234567, DateTimeKind::Local);
    std::string text = local.ToRoundTrip();
    auto back = DateTimeParse::RoundTrip(text);
    ASSERT_TRUE(back) << text;
    EXPECT_EQ(back->ticks, local.ticks) << text;
    EXPECT_EQ(back->kind, DateTimeKind::Local);
  }
  Zone(kShanghai);
  EXPECT_EQ(DateTime::FromParts(2024, 7, 14, 9, 5, 0, 1234567, DateTimeKind::Local).ToRoundTrip(),
            "2024-07-14T09:05:00.1234567+08:00");
  // Without a kind the date is Unspecified, and its text carries no offset.
  EXPECT_EQ(DateTime::FromParts(2024, 7, 14, 9, 5).ToRoundTrip(), "2024-07-14T09:05:00.0000000");
  // A text written in another zone lands on the same instant here.
  auto fromNewYork = DateTimeParse::RoundTrip("2024-07-14T09:05:00.0000000-04:00");
  ASSERT_TRUE(fromNewYork);
  // 09:05 at -04:00 is 13:05 universal, which is 21:05 here.
  EXPECT_EQ(fromNewYork->ToShortText(), "2024-07-14 21:05:00");
  auto unspecified = DateTimeParse::RoundTrip("2024-07-14T09:05:00.0000000");
  ASSERT_TRUE(unspecified);
  EXPECT_EQ(unspecified->kind, DateTimeKind::Unspecified);
  // Each text breaks one part of the form: six decimals, no decimals, a space in place of the T,
  // and a one-digit offset.
  for (const char* bad : {"2024-07-14T09:05:00.000000+08:00", "2024-07-14T09:05:00+08:00",
                          "2024-07-14 09:05:00.0000000", "2024-07-14T09:05:00.0000000+8"})
    EXPECT_FALSE(DateTimeParse::RoundTrip(bad)) << bad;
}

TEST_F(ZoneTest, ConversionsFollowDaylightSavingChanges) {
  Zone(kBerlin);
  // The clock jumps from 02:00 to 03:00 that night. The two times look two hours apart but are
  // 00:30 and 01:30 universal, so the difference must be 3600 seconds.
  DateTime before = DateTime::FromParts(2024, 3, 31, 1, 30, 0, 0, DateTimeKind::Local);
  DateTime after = DateTime::FromParts(2024, 3, 31, 3, 30, 0, 0, DateTimeKind::Local);
  EXPECT_EQ(before.ToRoundTrip(), "2024-03-31T01:30:00.0000000+01:00");
  EXPECT_EQ(after.ToRoundTrip(), "2024-03-31T03:30:00.0000000+02:00");
  EXPECT_EQ(before.ToUniversalTime().ToShortText(), "2024-03-31 00:30:00");
  EXPECT_EQ(after.ToUniversalTime().ToShortText(), "2024-03-31 01:30:00");
  EXPECT_DOUBLE_EQ(after.ToUniversalTime() - before.ToUniversalTime(), 3600.0);
  for (const DateTime& d : {before, after}) {
    auto back = DateTimeParse::RoundTrip(d.ToRoundTrip());
    ASSERT_TRUE(back);
    EXPECT_EQ(back->ticks, d.ticks);
  }
  // In autumn the hour from 02:00 repeats: 00:30 universal plus two hours and 01:30 plus one hour
  // both show 02:30.
  DateTime utcAutumn = DateTime::FromParts(2024, 10, 27, 0, 30, 0, 0, DateTimeKind::Utc);
  EXPECT_EQ(utcAutumn.ToLocalTime().ToShortText(), "2024-10-27 02:30:00");
  EXPECT_EQ(utcAutumn.AddSeconds(3600).ToLocalTime().ToShortText(), "2024-10-27 02:30:00");
}

TEST_F(ZoneTest, NowFollowsTheInjectedClockAndSubtractionGivesSeconds) {
  Zone(kShanghai);
  Clock::SetSource([] { return std::chrono::system_clock::from_time_t(1700000000); });  // 2023-11-14 22:13:20 UTC
  DateTime now = DateTime::Now();
  EXPECT_EQ(now.kind, DateTimeKind::Local);
  EXPECT_EQ(now.ToShortText(), "2023-11-15 06:13:20");
  // A quarter second is exact in binary, so the difference can be checked without a tolerance for
  // the fraction.
  Clock::Advance(90.25);
  EXPECT_DOUBLE_EQ(DateTime::Now() - now, 90.25);
  EXPECT_DOUBLE_EQ(DateTime::UtcNow() - now, 90.25);  // mixed kinds compare instants
  EXPECT_EQ(DateTime::MinValue().ToShortText(), "0001-01-01 00:00:00");
  // A loose lower bound: some 2022 years of about 31.6 million seconds make roughly 6.38e10.
  EXPECT_GT(now - DateTime::MinValue(), 6.3e10);
}

}  // namespace
}  // namespace bb
