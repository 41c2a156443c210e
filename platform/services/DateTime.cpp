/*
 * Converts between a count of seconds, calendar fields and the fixed text form. The work goes
 * through day numbers counted from 1970, while the stored count starts at year 1; kEpochOffset
 * joins the two. ToText splits the seconds into days and time of day, and Parse checks the layout
 * and leaves the ranges to FromParts.
 */
#include "platform/services/DateTime.h"

#include <charconv>
#include <climits>
#include <cstdio>

namespace tl {
namespace {
// Days from 1970-01-01 to a civil date (proleptic Gregorian), after H. Hinnant's algorithm.
std::int64_t DaysFromCivil(std::int64_t y, unsigned m, unsigned d) {
  // Years are counted from March, which puts the leap day last; January and February belong to the
  // year before.
  y -= m <= 2;
  // Division rounds toward zero, so negative years are shifted first to round down: year -1 falls
  // in era -1.
  const std::int64_t era = (y >= 0 ? y : y - 399) / 400;
  const auto yoe = static_cast<unsigned>(y - era * 400);
  const unsigned doy = (153 * (m > 2 ? m - 3 : m + 9) + 2) / 5 + d - 1;
  const unsigned doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
  // For 1970-01-01, y is 1969, era 4, yoe 369, doy 306 and doe 135080; 4 * 146097 + 135080 -
  // 719468 = 0.
  return era * 146097 + static_cast<std::int64_t>(doe) - 719468;
}

// The inverse of DaysFromCivil, with the same eras and March-based years: day 0 gives yoe 369, doy
// 306 and mp 10, hence 1 January, and the last line moves 1969 on to 1970.
void CivilFromDays(std::int64_t z, std::int64_t& y, unsigned& m, unsigned& d) {
  z += 719468;
  const std::int64_t era = (z >= 0 ? z : z - 146096) / 146097;
  const auto doe = static_cast<unsigned>(z - era * 146097);
  const unsigned yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
  y = static_cast<std::int64_t>(yoe) + era * 400;
  const unsigned doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
  const unsigned mp = (5 * doy + 2) / 153;
  d = doy - (153 * mp + 2) / 5 + 1;
  m = mp < 10 ? mp + 3 : mp - 9;
  y += m <= 2;
}

const std::int64_t kEpochOffset = -DaysFromCivil(1, 1, 1) * 86400; // seconds from year 1 to 1970

bool IsLeap(int y) { return (y % 4 == 0 && y % 100 != 0) || y % 400 == 0; }
int DaysIn(int y, int m) {
  static const int days[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
  return m == 2 && IsLeap(y) ? 29 : days[m - 1];
}

// Checks each character first because from_chars would accept a minus sign or stop early at a
// letter.
bool Digits(std::string_view s, std::size_t at, std::size_t n, int& out) {
  if (at + n > s.size()) return false;
  for (std::size_t i = at; i < at + n; ++i)
    if (s[i] < '0' || s[i] > '9') return false;
  std::from_chars(s.data() + at, s.data() + at + n, out);
  return true;
}
} // namespace

DateTime DateTime::FromUnixSeconds(std::int64_t unixSeconds) { return {unixSeconds + kEpochOffset}; }
std::int64_t DateTime::unixSeconds() const { return seconds - kEpochOffset; }

std::optional<DateTime> DateTime::FromParts(int year, int month, int day, int hour, int minute, int second) {
  // The month is checked before DaysIn uses it as an array index.
  if (year < 1 || year > 9999 || month < 1 || month > 12 || day < 1 || day > DaysIn(year, month) ||
      hour < 0 || hour > 23 || minute < 0 || minute > 59 || second < 0 || second > 59)
    return std::nullopt;
  const std::int64_t days = DaysFromCivil(year, static_cast<unsigned>(month), static_cast<unsigned>(day));
  return FromUnixSeconds(days * 86400 + std::int64_t{hour} * 3600 + std::int64_t{minute} * 60 + second);
}

std::string DateTime::ToText() const {
  const std::int64_t unix = unixSeconds();
  std::int64_t days = unix / 86400;
  std::int64_t rest = unix % 86400;
  // Before 1970 the remainder is negative: -1 becomes day -1 with 86399 seconds, which is
  // 1969-12-31T23:59:59.
  if (rest < 0) {
    rest += 86400;
    --days;
  }
  std::int64_t y = 0;
  unsigned m = 0, d = 0;
  CivilFromDays(days, y, m, d);
  char buf[64];
  std::snprintf(buf, sizeof buf, "%04lld-%02u-%02uT%02lld:%02lld:%02lldZ", static_cast<long long>(y), m, d,
                static_cast<long long>(rest / 3600), static_cast<long long>(rest / 60 % 60),
                static_cast<long long>(rest % 60));
  return buf;
}

std::optional<DateTime> DateTime::Parse(std::string_view s) {
  if (s.size() == 20 && s.back() == 'Z') s.remove_suffix(1);
  // The length is tested first, so the fixed positions below are within the text.
  if (s.size() != 19 || s[4] != '-' || s[7] != '-' || s[10] != 'T' || s[13] != ':' || s[16] != ':')
    return std::nullopt;
  int y = 0, mo = 0, d = 0, h = 0, mi = 0, se = 0;
  if (!Digits(s, 0, 4, y) || !Digits(s, 5, 2, mo) || !Digits(s, 8, 2, d) || !Digits(s, 11, 2, h) ||
      !Digits(s, 14, 2, mi) || !Digits(s, 17, 2, se))
    return std::nullopt;
  return FromParts(y, mo, d, h, mi, se);
}

int WholeSecondsBetween(const DateTime& from, const DateTime& to) {
  // Subtracted in 64 bits, since the supported range spans far more seconds than an int holds.
  const std::int64_t diff = to.seconds - from.seconds;
  if (diff > INT_MAX) return INT_MAX;
  if (diff < INT_MIN) return INT_MIN;
  return static_cast<int>(diff);
}

} // namespace tl
