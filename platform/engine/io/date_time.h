#pragma once
// Calendar date-times as the game's ad clock needs them: ticks of 100 ns since
// 0001-01-01 00:00:00 with a kind (unspecified, universal, local). Local "now"
// comes from the injectable wall clock; local <-> universal uses the machine's
// zone (TZ), so daylight-saving changes are honoured. Parsers report failure
// with an empty optional and never throw.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace bb {

enum class DateTimeKind { Unspecified, Utc, Local };

struct DateTime {
  static constexpr int64_t kTicksPerSecond = 10'000'000;

  int64_t ticks = 0;
  DateTimeKind kind = DateTimeKind::Unspecified;

  static DateTime MinValue() { return {}; }  // 0001-01-01 00:00:00
  static DateTime Now();                     // local, from the wall clock
  static DateTime UtcNow();
  // Fields must form a valid date and time (see IsValidDate); `fraction` in ticks (0..9 999 999).
  static DateTime FromParts(int year, int month, int day, int hour = 0, int minute = 0, int second = 0,
                            int64_t fraction = 0, DateTimeKind kind = DateTimeKind::Unspecified);
  static DateTime FromUnixSeconds(double seconds, DateTimeKind kind = DateTimeKind::Utc);

  int year() const;
  int month() const;
  int day() const;
  int hour() const;
  int minute() const;
  int second() const;
  int64_t fraction() const { return ticks % kTicksPerSecond; }
  int dayOfWeek() const;  // 0 = Sunday

  // An unspecified time is taken as local by ToUniversalTime and as universal by ToLocalTime.
  DateTime ToUniversalTime() const;
  DateTime ToLocalTime() const;
  DateTime AddSeconds(double seconds) const;
  // Seconds since the Unix epoch of this instant (universal).
  double ToUnixSeconds() const;

  // "O": yyyy-MM-ddTHH:mm:ss.fffffff then "Z" (universal), the local offset "+hh:mm", or nothing.
  std::string ToRoundTrip() const;
  // "yyyy-MM-dd HH:mm:ss", for log lines.
  std::string ToShortText() const;

  bool operator==(const DateTime& o) const { return ticks == o.ticks && kind == o.kind; }
};

// Seconds from b to a. Mixed universal and local operands are compared as instants;
// otherwise the wall-clock fields are subtracted, as engines do.
double operator-(const DateTime& a, const DateTime& b);

bool IsValidDate(int year, int month, int day);

namespace DateTimeParse {
// The round-trip form "O", exactly (seven fractional digits). With an offset or "Z" the
// result is converted to local time (kind Local); without one it is unspecified.
std::optional<DateTime> RoundTrip(std::string_view text);
// Exact parse against a pattern of: ddd dd d MMM MM M yyyy HH H mm ss f..fffffff zzz K,
// quoted literals ('GMT' means universal time) and other literal characters. English day
// and month names, any letter case. A day name must agree with the date. With a zone in the
// text the result is universal when `adjustToUniversal`, else local; without one it is unspecified.
std::optional<DateTime> Exact(std::string_view text, std::string_view pattern, bool adjustToUniversal);
// ISO 8601 (date, optional time, fraction, zone) or RFC 1123 ("Sun, 06 Nov 1994 08:49:37 GMT",
// also with a numeric offset). A zone converts to local time; without one the result is unspecified.
std::optional<DateTime> General(std::string_view text);
}  // namespace DateTimeParse

}  // namespace bb
