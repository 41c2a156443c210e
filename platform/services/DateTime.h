#pragma once
// UTC date-times as the stored settings keep them: one fixed text form, ISO 8601 with
// seconds ("2026-12-31T02:12:03Z"), written and parsed by the same code whatever the
// locale. The range is 0001-01-01 to 9999-12-31.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace tl {

struct DateTime {
  // Whole seconds since 0001-01-01T00:00:00Z.
  std::int64_t seconds = 0;

  static DateTime MinValue() { return {0}; }
  static DateTime FromUnixSeconds(std::int64_t unixSeconds);
  std::int64_t unixSeconds() const;
  static std::optional<DateTime> FromParts(int year, int month, int day, int hour, int minute, int second);

  // "YYYY-MM-DDTHH:MM:SSZ".
  std::string ToText() const;
  // The form ToText writes; a trailing "Z" is optional. Anything else is nullopt.
  static std::optional<DateTime> Parse(std::string_view text);

  auto operator<=>(const DateTime&) const = default;
};

// Whole seconds from `from` to `to`, truncated toward zero and saturated to 32 bits.
int WholeSecondsBetween(const DateTime& from, const DateTime& to);

} // namespace tl
