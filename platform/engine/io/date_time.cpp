/*
 * Converts between tick counts, calendar fields, Unix seconds, local and universal time, and text.
 * Arithmetic runs on ticks since year 1, and calendar fields are derived from them on demand
 * through day counts based on 1970. The parsers move a Scanner over the text, collect fields in a
 * Parts and hand it to Build, which does the range checks and the zone conversion. Zone offsets
 * come from the C library, whose process-wide zone setting is refreshed when TZ changes.
 */
#include "platform/engine/io/date_time.h"

#include <array>
#include <cctype>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <mutex>
#include <string>

#include "platform/engine/core/time.h"

namespace bb {

namespace {

constexpr int64_t kTicksPerDay = 86400LL * DateTime::kTicksPerSecond;
constexpr int64_t kDaysTo1970 = 719162;               // days from 0001-01-01 to 1970-01-01
constexpr int64_t kMaxTicks = 3155378975999999999LL;  // 9999-12-31 23:59:59.9999999

constexpr std::array<const char*, 7> kDays = {"Sunday",   "Monday", "Tuesday", "Wednesday",
                                              "Thursday", "Friday", "Saturday"};
constexpr std::array<const char*, 12> kMonths = {"January", "February", "March",     "April",   "May",      "June",
                                                 "July",    "August",   "September", "October", "November", "December"};

// Proleptic Gregorian calendar <-> days since 1970-01-01.
int64_t DaysFromCivil(int64_t y, int m, int d) {
  // Years are counted from March here, so January and February belong to the year before and a
  // leap day falls at the very end.
  y -= m <= 2;
  // Groups years into 400-year cycles of 146097 days; the shift by 399 makes the division round
  // down for negative years.
  int64_t era = (y >= 0 ? y : y - 399) / 400;
  int64_t yoe = y - era * 400;
  // Day of the March-based year: 1 March gives 0 and 1 January gives (153 * 10 + 2) / 5 = 306.
  int64_t doy = (153 * (m + (m > 2 ? -3 : 9)) + 2) / 5 + d - 1;
  int64_t doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
  // 719468 is the day count from 0000-03-01 to 1970-01-01, so 1970-01-01 comes out as 0.
  return era * 146097 + doe - 719468;
}

// Inverse of DaysFromCivil, with the same March-based years. Day 0 becomes 719468: cycle 4, year
// 369 of it, day 306, month index 10, hence 1 January 1970.
void CivilFromDays(int64_t z, int& y, int& m, int& d) {
  z += 719468;
  int64_t era = (z >= 0 ? z : z - 146096) / 146097;
  int64_t doe = z - era * 146097;
  // Takes the leap days out before dividing by 365; without this the last days of a cycle would
  // land in a later year.
  int64_t yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
  int64_t doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
  int64_t mp = (5 * doy + 2) / 153;
  d = static_cast<int>(doy - (153 * mp + 2) / 5 + 1);
  // Month index 0 is March, so 10 and 11 are January and February, which the next line moves back
  // into the following calendar year.
  m = static_cast<int>(mp < 10 ? mp + 3 : mp - 9);
  y = static_cast<int>(yoe + era * 400 + (m <= 2));
}

// Floor division, for ticks before 1970.
int64_t FloorDiv(int64_t a, int64_t b) { return a / b - ((a % b != 0) && ((a < 0) != (b < 0))); }

// Rounds down, so one tick before 1970 is second -1 and not 0.
int64_t UnixSecondsOf(int64_t ticks) { return FloorDiv(ticks, DateTime::kTicksPerSecond) - kDaysTo1970 * 86400; }

// Offset of local time from universal time (seconds) at a universal instant.
// Follows changes of TZ (tests move the zone). Only on a change: glibc's tzset() with TZ unset
// copies the default zone's name every call, an allocation each time the clock is read.
void FollowZoneChanges() {
  static std::mutex m;
  static std::string last;
  static bool known = false, wasSet = false;
  std::lock_guard lock(m);
  const char* tz = std::getenv("TZ");
  // An unset TZ and an empty one are different settings, hence the separate flag beside the stored
  // text.
  if (known && wasSet == (tz != nullptr) && (!tz || last == tz)) return;
  known = true;
  wasSet = tz != nullptr;
  last = tz ? tz : "";
  tzset();
}

int64_t OffsetAtUtc(int64_t unixSeconds) {
  // localtime_r need not re-read TZ itself, so the zone must be brought up to date first.
  FollowZoneChanges();
  std::time_t t = static_cast<std::time_t>(unixSeconds);
  std::tm tm{};
  if (!localtime_r(&t, &tm)) return 0;
  return tm.tm_gmtoff;
}

// Offset of local time from universal time (seconds) for local wall-clock ticks.
int64_t OffsetAtLocal(int64_t ticks) {
  DateTime d{ticks, DateTimeKind::Local};
  std::tm tm{};
  tm.tm_year = d.year() - 1900;
  tm.tm_mon = d.month() - 1;
  tm.tm_mday = d.day();
  tm.tm_hour = d.hour();
  tm.tm_min = d.minute();
  tm.tm_sec = d.second();
  // Lets the C library decide whether daylight saving applies to this wall-clock time.
  tm.tm_isdst = -1;
  std::time_t t = mktime(&tm);
  // mktime returns -1 on failure but also for the last second before 1970, so a 1969 date keeps
  // the value. Otherwise the offset is looked up as if the local seconds were universal.
  if (t == static_cast<std::time_t>(-1) && tm.tm_year != 69) return OffsetAtUtc(UnixSecondsOf(ticks));
  // Reads the wall clock as if it were universal and subtracts the true instant: 12:00 local that
  // is 10:00 universal gives 7200.
  return UnixSecondsOf(ticks) - static_cast<int64_t>(t);
}

// Saturates at both ends of the supported range, years 1 to 9999.
int64_t Clamp(int64_t ticks) { return ticks < 0 ? 0 : (ticks > kMaxTicks ? kMaxTicks : ticks); }

// tolower is undefined for negative values, which a plain char above 0x7f can be.
char Lower(char c) { return static_cast<char>(std::tolower(static_cast<unsigned char>(c))); }

bool EqualsNoCase(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  for (size_t i = 0; i < a.size(); ++i)
    if (Lower(a[i]) != Lower(b[i])) return false;
  return true;
}

// The fields a parser collects before they become a DateTime.
struct Parts {
  // Fields the text does not give keep these defaults, so a time alone lands on 0001-01-01.
  int year = 1, month = 1, day = 1, hour = 0, minute = 0, second = 0;
  int64_t fraction = 0;
  int dayName = -1;  // 0 = Sunday, when the text names one
  bool hasZone = false;
  int64_t offsetSeconds = 0;  // local = universal + offset
};

// Turns collected fields into a date-time, or nothing if they are out of range or contradict each
// other. Scanner and pattern code check only digit counts, so month 13 or second 60 is caught
// here.
std::optional<DateTime> Build(const Parts& p, bool adjustToUniversal) {
  if (!IsValidDate(p.year, p.month, p.day) || p.hour > 23 || p.minute > 59 || p.second > 59) return std::nullopt;
  DateTime d = DateTime::FromParts(p.year, p.month, p.day, p.hour, p.minute, p.second, p.fraction);
  if (p.dayName >= 0 && p.dayName != d.dayOfWeek()) return std::nullopt;
  if (!p.hasZone) return d;
  // 10:00 at +02:00 is 08:00 universal.
  int64_t utc = d.ticks - p.offsetSeconds * DateTime::kTicksPerSecond;
  // Rejects instead of clamping: 0001-01-01 00:00 at +01:00 has no representable instant.
  if (utc < 0 || utc > kMaxTicks) return std::nullopt;
  DateTime u{utc, DateTimeKind::Utc};
  return adjustToUniversal ? u : u.ToLocalTime();
}

// A cursor over the text being parsed.
struct Scanner {
  std::string_view s;
  size_t i = 0;

  bool AtEnd() const { return i >= s.size(); }
  // NUL at the end lets callers compare with an ordinary character without a bounds check of their
  // own.
  char Peek() const { return AtEnd() ? '\0' : s[i]; }
  bool Take(char c) {
    if (Peek() != c) return false;
    ++i;
    return true;
  }
  bool TakeNoCase(std::string_view word) {
    // The subtraction is unsigned, so the cursor must not be past the end of the text.
    if (s.size() - i < word.size() || !EqualsNoCase(s.substr(i, word.size()), word)) return false;
    i += word.size();
    return true;
  }
  // Between minDigits and maxDigits decimal digits.
  bool Digits(int minDigits, int maxDigits, int64_t& out) {
    // Stops after maxDigits and leaves the rest: on "0530" with a maximum of 2 it yields 5, and
    // the next call reads 30. On failure the digits already read stay consumed.
    int n = 0;
    out = 0;
    while (n < maxDigits && !AtEnd() && std::isdigit(static_cast<unsigned char>(s[i]))) {
      out = out * 10 + (s[i] - '0');
      ++i;
      ++n;
    }
    return n >= minDigits;
  }
  // Unlike Digits, leaves `out` untouched on failure.
  bool Int(int minDigits, int maxDigits, int& out) {
    int64_t v;
    if (!Digits(minDigits, maxDigits, v)) return false;
    out = static_cast<int>(v);
    return true;
  }
  // Fraction digits into ticks; digits beyond seven are read and dropped.
  bool Fraction(int minDigits, int maxDigits, int64_t& ticks) {
    int n = 0;
    ticks = 0;
    while (n < maxDigits && !AtEnd() && std::isdigit(static_cast<unsigned char>(s[i]))) {
      if (n < 7) ticks = ticks * 10 + (s[i] - '0');
      ++i;
      ++n;
    }
    // Scales short fractions up to seven digits: ".5" becomes 5000000 ticks, half a second.
    for (int k = n; k < 7; ++k) ticks *= 10;
    return n >= minDigits;
  }
  // English name (full or abbreviated) from a list; returns its index or -1.
  template <size_t N>
  int Name(const std::array<const char*, N>& names, bool full) {
    for (size_t k = 0; k < N; ++k) {
      std::string_view name = names[k];
      // The short form is the first three letters; the remainder of a full name stays in the text
      // for the caller.
      if (!full) name = name.substr(0, 3);
      if (TakeNoCase(name)) return static_cast<int>(k);
    }
    return -1;
  }
  // "+hh:mm", "+hhmm" or "+hh" (also '-'); `strict`: "+hh:mm" only.
  bool Offset(int64_t& seconds, bool strict = false) {
    char sign = Peek();
    if (sign != '+' && sign != '-') return false;
    ++i;
    int h = 0, m = 0;
    // The lenient form also takes a one-digit hour, as in "+8".
    if (!Int(strict ? 2 : 1, 2, h)) return false;
    if (strict) {
      if (!Take(':') || !Int(2, 2, m)) return false;
    } else if (Take(':')) {
      if (!Int(2, 2, m)) return false;
    } else if (std::isdigit(static_cast<unsigned char>(Peek()))) {
      if (!Int(2, 2, m)) return false;
    }
    if (h > 14 || m > 59) return false;
    // "-05:30" gives -(18000 + 1800) = -19800.
    seconds = (h * 3600 + m * 60) * (sign == '-' ? -1 : 1);
    return true;
  }
};

bool IsPatternLetter(char c) {
  return c == 'd' || c == 'M' || c == 'y' || c == 'H' || c == 'm' || c == 's' || c == 'f' || c == 'z' || c == 'K';
}

// Walks pattern and text side by side, filling `p`. On failure `p` may be partly filled and the
// cursor moved, so both should be dropped.
bool ParsePattern(Scanner& sc, std::string_view pattern, Parts& p) {
  size_t k = 0;
  while (k < pattern.size()) {
    char c = pattern[k];
    if (c == '\'' || c == '"') {
      size_t end = pattern.find(c, k + 1);
      if (end == std::string_view::npos) return false;
      std::string_view lit = pattern.substr(k + 1, end - k - 1);
      // Quoted literals must match exactly, letter case included.
      if (sc.s.substr(sc.i, lit.size()) != lit) return false;
      sc.i += lit.size();
      // Only a literal that is exactly GMT or Z sets the zone; with a space inside the quotes it
      // is plain text.
      if (lit == "GMT" || lit == "Z") {
        p.hasZone = true;
        p.offsetSeconds = 0;
      }
      k = end + 1;
      continue;
    }
    if (c == '\\' && k + 1 < pattern.size()) {
      if (!sc.Take(pattern[k + 1])) return false;
      k += 2;
      continue;
    }
    // Characters with no field meaning, such as '-', ':' or 'T', stand for themselves.
    if (!IsPatternLetter(c)) {
      if (!sc.Take(c)) return false;
      ++k;
      continue;
    }
    // The run length sets the field's form: "d" takes one or two digits, "dd" exactly two, "ddd" a
    // short name and "dddd" a full one.
    size_t n = 1;
    while (k + n < pattern.size() && pattern[k + n] == c) ++n;
    k += n;
    bool ok = true;
    switch (c) {
      case 'd':
        if (n >= 3) {
          p.dayName = sc.Name(kDays, n >= 4);
          ok = p.dayName >= 0;
        } else {
          ok = sc.Int(static_cast<int>(n), 2, p.day);
        }
        break;
      case 'M':
        if (n >= 3) {
          int m = sc.Name(kMonths, n >= 4);
          ok = m >= 0;
          p.month = m + 1;
        } else {
          ok = sc.Int(static_cast<int>(n), 2, p.month);
        }
        break;
      case 'y':
        // One or two letters are refused, so a two-digit year never has its century guessed.
        ok = n >= 3 ? sc.Int(static_cast<int>(n), static_cast<int>(std::max<size_t>(n, 4)), p.year) : false;
        break;
      case 'H': ok = sc.Int(static_cast<int>(n), 2, p.hour); break;
      case 'm': ok = sc.Int(static_cast<int>(n), 2, p.minute); break;
      case 's': ok = sc.Int(static_cast<int>(n), 2, p.second); break;
      // Needs exactly as many digits as letters: "fff" on 123 gives 1230000 ticks.
      case 'f': ok = n <= 7 && sc.Fraction(static_cast<int>(n), static_cast<int>(n), p.fraction); break;
      case 'z':
        ok = sc.Offset(p.offsetSeconds);
        p.hasZone = ok;
        break;
      case 'K':
        // The zone is optional for K: with neither 'Z' nor a sign, nothing is consumed and the
        // result stays unspecified.
        if (sc.Take('Z')) {
          p.hasZone = true;
          p.offsetSeconds = 0;
        } else if (sc.Peek() == '+' || sc.Peek() == '-') {
          ok = sc.Offset(p.offsetSeconds, true);
          p.hasZone = ok;
        }
        break;
      default: ok = false;
    }
    if (!ok) return false;
  }
  // Text left over after the pattern is a failure.
  return sc.AtEnd();
}

// Zone designators of the general parser: Z, GMT, UTC, UT, or a numeric offset.
bool GeneralZone(Scanner& sc, Parts& p) {
  if (sc.AtEnd()) return true;
  // UTC must be tried before UT, which would otherwise match its first two letters and leave a "C"
  // behind.
  if (sc.Take('Z') || sc.TakeNoCase("GMT") || sc.TakeNoCase("UTC") || sc.TakeNoCase("UT")) {
    p.hasZone = true;
    p.offsetSeconds = 0;
    if (sc.Peek() == '+' || sc.Peek() == '-') {  // "GMT+08:00"
      if (!sc.Offset(p.offsetSeconds)) return false;
    }
    return sc.AtEnd();
  }
  if (!sc.Offset(p.offsetSeconds)) return false;
  p.hasZone = true;
  return sc.AtEnd();
}

// Reads h:mm with optional seconds and fraction, the fraction after a dot or a comma. Ranges are
// left to Build.
bool Time(Scanner& sc, Parts& p) {
  if (!sc.Int(1, 2, p.hour) || !sc.Take(':') || !sc.Int(2, 2, p.minute)) return false;
  if (sc.Take(':')) {
    if (!sc.Int(2, 2, p.second)) return false;
    if (sc.Take('.') || sc.Take(',')) {
      if (!sc.Fraction(1, 64, p.fraction)) return false;
    }
  }
  return true;
}

std::optional<DateTime> Iso(std::string_view text) {
  Scanner sc{text};
  Parts p;
  if (!sc.Int(4, 4, p.year) || !sc.Take('-') || !sc.Int(2, 2, p.month) || !sc.Take('-') || !sc.Int(2, 2, p.day))
    return std::nullopt;
  // A date alone is complete and means midnight with no zone.
  if (!sc.AtEnd()) {
    if (!sc.Take('T') && !sc.Take(' ')) return std::nullopt;
    if (!Time(sc, p)) return std::nullopt;
    while (sc.Take(' ')) {
    }
    if (!GeneralZone(sc, p)) return std::nullopt;
  }
  return Build(p, false);
}

std::optional<DateTime> Rfc(std::string_view text) {
  Scanner sc{text};
  Parts p;
  int dayName = sc.Name(kDays, false);
  if (dayName >= 0) {
    // A full name is accepted too ("Sunday, ...").
    std::string_view rest = std::string_view(kDays[static_cast<size_t>(dayName)]).substr(3);
    // Name took only three letters, so for "Sunday" this takes "day". The result is ignored
    // because "Sun" is just as valid.
    sc.TakeNoCase(rest);
    p.dayName = dayName;
    if (!sc.Take(',')) return std::nullopt;
    while (sc.Take(' ')) {
    }
  }
  if (!sc.Int(1, 2, p.day) || !sc.Take(' ')) return std::nullopt;
  int m = sc.Name(kMonths, false);
  if (m < 0) return std::nullopt;
  p.month = m + 1;
  if (!sc.Take(' ') || !sc.Int(4, 4, p.year) || !sc.Take(' ')) return std::nullopt;
  if (!Time(sc, p)) return std::nullopt;
  while (sc.Take(' ')) {
  }
  if (!GeneralZone(sc, p)) return std::nullopt;
  return Build(p, false);
}

std::string_view Trim(std::string_view s) {
  while (!s.empty() && std::isspace(static_cast<unsigned char>(s.front()))) s.remove_prefix(1);
  while (!s.empty() && std::isspace(static_cast<unsigned char>(s.back()))) s.remove_suffix(1);
  return s;
}

}  // namespace

bool IsValidDate(int year, int month, int day) {
  // The month must be checked before it indexes the table below.
  if (year < 1 || year > 9999 || month < 1 || month > 12 || day < 1) return false;
  static constexpr int kLen[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
  // By the century rule 1900 is not a leap year and 2000 is.
  bool leap = (year % 4 == 0 && year % 100 != 0) || year % 400 == 0;
  int len = kLen[month - 1] + (month == 2 && leap ? 1 : 0);
  return day <= len;
}

DateTime DateTime::FromParts(int year, int month, int day, int hour, int minute, int second, int64_t fraction,
                             DateTimeKind kind) {
  // Rebases the day count to year 1: 1970-01-01 gives 0 + 719162.
  int64_t days = DaysFromCivil(year, month, day) + kDaysTo1970;
  int64_t t = days * kTicksPerDay + (hour * 3600LL + minute * 60LL + second) * kTicksPerSecond + fraction;
  return {Clamp(t), kind};
}

DateTime DateTime::FromUnixSeconds(double seconds, DateTimeKind kind) {
  // Rounds to the nearest tick, for negative seconds too, before moving the origin to year 1.
  double t = std::floor(seconds * kTicksPerSecond + 0.5) + static_cast<double>(kDaysTo1970 * kTicksPerDay);
  return {Clamp(static_cast<int64_t>(t)), kind};
}

DateTime DateTime::UtcNow() {
  auto since = std::chrono::duration_cast<std::chrono::nanoseconds>(Clock::Now().time_since_epoch()).count();
  // One tick is 100 ns; rounding down keeps times before 1970 in order.
  return {Clamp(FloorDiv(since, 100) + kDaysTo1970 * kTicksPerDay), DateTimeKind::Utc};
}

DateTime DateTime::Now() { return UtcNow().ToLocalTime(); }

int DateTime::year() const {
  int y, m, d;
  // Whole days since year 1, moved to the 1970 base CivilFromDays expects. Truncating division is
  // enough because ticks are not negative in the supported range.
  CivilFromDays(ticks / kTicksPerDay - kDaysTo1970, y, m, d);
  return y;
}
int DateTime::month() const {
  int y, m, d;
  CivilFromDays(ticks / kTicksPerDay - kDaysTo1970, y, m, d);
  return m;
}
int DateTime::day() const {
  int y, m, d;
  CivilFromDays(ticks / kTicksPerDay - kDaysTo1970, y, m, d);
  return d;
}
int DateTime::hour() const { return static_cast<int>(ticks % kTicksPerDay / (3600LL * kTicksPerSecond)); }
int DateTime::minute() const { return static_cast<int>(ticks % (3600LL * kTicksPerSecond) / (60LL * kTicksPerSecond)); }
int DateTime::second() const { return static_cast<int>(ticks % (60LL * kTicksPerSecond) / kTicksPerSecond); }
int DateTime::dayOfWeek() const { return static_cast<int>((ticks / kTicksPerDay + 1) % 7); }  // 0001-01-01 was a Monday

DateTime DateTime::ToUniversalTime() const {
  if (kind == DateTimeKind::Utc) return *this;
  return {Clamp(ticks - OffsetAtLocal(ticks) * kTicksPerSecond), DateTimeKind::Utc};
}

DateTime DateTime::ToLocalTime() const {
  if (kind == DateTimeKind::Local) return *this;
  // The offset is looked up at the universal instant, which is unambiguous even when clocks are
  // set back.
  return {Clamp(ticks + OffsetAtUtc(UnixSecondsOf(ticks)) * kTicksPerSecond), DateTimeKind::Local};
}

// Moves the wall clock and keeps the kind: 3600 seconds added to a local time advance it one hour
// even across a daylight-saving change.
DateTime DateTime::AddSeconds(double seconds) const {
  return {Clamp(ticks + static_cast<int64_t>(std::llround(seconds * kTicksPerSecond))), kind};
}

double DateTime::ToUnixSeconds() const {
  DateTime u = ToUniversalTime();
  return static_cast<double>(u.ticks - kDaysTo1970 * kTicksPerDay) / kTicksPerSecond;
}

std::string DateTime::ToRoundTrip() const {
  char buf[48];
  std::snprintf(buf, sizeof buf, "%04d-%02d-%02dT%02d:%02d:%02d.%07lld", year(), month(), day(), hour(), minute(),
                second(), static_cast<long long>(fraction()));
  std::string out = buf;
  if (kind == DateTimeKind::Utc) {
    out += 'Z';
  } else if (kind == DateTimeKind::Local) {
    int64_t off = OffsetAtLocal(ticks);
    char sign = off < 0 ? '-' : '+';
    // The sign is written on its own, so hours and minutes must be positive: -19800 becomes
    // "-05:30".
    off = off < 0 ? -off : off;
    std::snprintf(buf, sizeof buf, "%c%02d:%02d", sign, static_cast<int>(off / 3600),
                  static_cast<int>(off % 3600 / 60));
    out += buf;
  }
  return out;
}

std::string DateTime::ToShortText() const {
  char buf[32];
  std::snprintf(buf, sizeof buf, "%04d-%02d-%02d %02d:%02d:%02d", year(), month(), day(), hour(), minute(), second());
  return buf;
}

double operator-(const DateTime& a, const DateTime& b) {
  int64_t ta = a.ticks, tb = b.ticks;
  // An unspecified operand never counts as mixed, so its ticks are used as they stand.
  bool mixed = (a.kind == DateTimeKind::Utc && b.kind == DateTimeKind::Local) ||
               (a.kind == DateTimeKind::Local && b.kind == DateTimeKind::Utc);
  if (mixed) {
    ta = a.ToUniversalTime().ticks;
    tb = b.ToUniversalTime().ticks;
  }
  // Subtracts as integers first; converting each large tick count to double beforehand would lose
  // the low digits.
  return static_cast<double>(ta - tb) / DateTime::kTicksPerSecond;
}

namespace DateTimeParse {

std::optional<DateTime> Exact(std::string_view text, std::string_view pattern, bool adjustToUniversal) {
  Scanner sc{text};
  Parts p;
  if (!ParsePattern(sc, pattern, p)) return std::nullopt;
  return Build(p, adjustToUniversal);
}

std::optional<DateTime> RoundTrip(std::string_view text) {
  // The separators are quoted so that they match literally, and K makes the zone optional.
  return Exact(text, "yyyy'-'MM'-'dd'T'HH':'mm':'ss'.'fffffffK", false);
}

std::optional<DateTime> General(std::string_view text) {
  text = Trim(text);
  if (text.empty()) return std::nullopt;
  // The two forms cannot be confused: ISO needs four digits and a dash first, RFC a day name or a
  // one- or two-digit day. Each attempt starts with its own cursor and fields.
  if (auto d = Iso(text)) return d;
  return Rfc(text);
}

}  // namespace DateTimeParse

}  // namespace bb
