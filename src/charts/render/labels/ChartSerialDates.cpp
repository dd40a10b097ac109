/*
 * Writes a serial number as date and time text in two passes. Translate turns the first section of
 * the format into a list of tokens and literal characters, or refuses it; TryFormatSerialDate then
 * splits the serial into a calendar date and a time of day and walks the list once to append the
 * text. The meaning of an h or an m depends on what stands around it, so it is settled while the
 * list is built and the output loop needs no look-ahead. No mutable state is kept between calls.
 */
#include "charts/render/labels/ChartSerialDates.h"

#include <cmath>
#include <cstdint>
#include <vector>

#include "charts/model/ChartTextSettings.h"

namespace marlune::charts::render {

namespace {

// The serial of 9999-12-31, which keeps years within four digits. As the limit itself is the last
// value accepted, that day can be written at midnight but at no later time.
constexpr double kLargestSerial = 2'958'465;
// Ten million ticks a second times 86,400 seconds.
constexpr std::int64_t kTicksPerDay = 864'000'000'000;

enum class Token {
  Literal,
  Day,
  Day2,
  DayName3,
  DayName,
  Year2,
  Year4,
  Hour12,
  Hour12x2,
  Hour,
  Hour2,
  Second,
  Second2,
  Minute,
  Minute2,
  Month,
  Month2,
  MonthName3,
  MonthName,
  AmPm
};

// The literal character counts only for Token::Literal; the other tokens leave it 0.
struct Item {
  Token token;
  char16_t literal = 0;
};

char16_t Lower(char16_t c) {
  return c >= u'A' && c <= u'Z' ? static_cast<char16_t>(c + 32) : c;
}

// The caller keeps at within the text, because the unsigned subtraction below would wrap
// otherwise.
bool StartsWithAmPm(std::u16string_view text, std::size_t at) {
  static constexpr std::u16string_view kAmPm = u"am/pm";
  if (text.size() - at < kAmPm.size()) return false;
  for (std::size_t i = 0; i < kAmPm.size(); ++i) {
    if (Lower(text[at + i]) != kAmPm[i]) return false;
  }
  return true;
}

bool IsHour(Token token) {
  return token == Token::Hour12 || token == Token::Hour12x2 || token == Token::Hour || token == Token::Hour2;
}

// Whether a run of m at [start, end) is minutes rather than the month.
bool MeansMinutes(const std::vector<Item>& items, std::u16string_view section, std::size_t end) {
  // Looks back past colons and spaces: in "h:mm" the token found is an hour, so the run is
  // minutes. A slash is not skipped, so the m in "d/m" ends the search as a month unless seconds
  // follow.
  for (auto item = items.rbegin(); item != items.rend(); ++item) {
    if (item->token == Token::Literal && (item->literal == u':' || item->literal == u' ')) continue;
    if (IsHour(item->token)) return true;
    break;
  }
  // Looks ahead in the raw text, as the tokens after the run do not exist yet; this makes the mm
  // of "mm:ss" minutes.
  std::size_t next = end;
  while (next < section.size() && (section[next] == u':' || section[next] == u' ')) ++next;
  return next < section.size() && Lower(section[next]) == u's';
}

// Maps a run of one letter to its token by length. Lengths past the longest form use that form, so
// "ddddd" reads as the full day name and "yyy" as the four-digit year.
Token TokenOfRun(char16_t letter, std::size_t length, bool hasAmPm, bool minutes) {
  switch (letter) {
    case u'd':
      return length == 1   ? Token::Day
             : length == 2 ? Token::Day2
             : length == 3 ? Token::DayName3
                           : Token::DayName;
    case u'y':
      return length <= 2 ? Token::Year2 : Token::Year4;
    case u'h':
      if (hasAmPm) return length == 1 ? Token::Hour12 : Token::Hour12x2;
      return length == 1 ? Token::Hour : Token::Hour2;
    case u's':
      return length == 1 ? Token::Second : Token::Second2;
    default:  // m
      if (minutes) return length == 1 ? Token::Minute : Token::Minute2;
      return length == 1   ? Token::Month
             : length == 2 ? Token::Month2
             : length == 3 ? Token::MonthName3
                           : Token::MonthName;
  }
}

// The section as date tokens and literal characters; none for a number format
// or a broken quote or bracket.
std::optional<std::vector<Item>> Translate(std::u16string_view section) {
  bool hasAmPm = false;
  // The marker usually follows the hour, as in "h:mm AM/PM", so the section is searched before the
  // first h has to be read as a 12-hour or 24-hour one.
  for (std::size_t i = 0; i < section.size() && !hasAmPm; ++i) hasAmPm = StartsWithAmPm(section, i);
  std::vector<Item> items;
  for (std::size_t i = 0; i < section.size();) {
    const char16_t c = section[i];
    if (c == u'"') {
      const std::size_t close = section.find(u'"', i + 1);
      if (close == std::u16string_view::npos) return std::nullopt;
      for (std::size_t j = i + 1; j < close; ++j) items.push_back({Token::Literal, section[j]});
      i = close + 1;
    } else if (c == u'\\') {
      // The escaped character is taken as it is, so "\d" writes a d and no day. A backslash at the
      // very end stands for itself.
      items.push_back({Token::Literal, i + 1 < section.size() ? section[i + 1] : c});
      i += i + 1 < section.size() ? 2 : 1;
    } else if (c == u'[') {
      const std::size_t close = section.find(u']', i + 1);
      if (close == std::u16string_view::npos) return std::nullopt;
      // The bracketed part is dropped: "[Red]yyyy" writes just the year.
      i = close + 1;
    } else if (StartsWithAmPm(section, i)) {
      // Taken as one token of five characters; otherwise its two m would be read as months.
      items.push_back({Token::AmPm});
      i += 5;
    } else if (const char16_t letter = Lower(c);
               letter == u'd' || letter == u'h' || letter == u'm' || letter == u's' || letter == u'y') {
      std::size_t end = i;
      while (end < section.size() && Lower(section[end]) == letter) ++end;
      const bool minutes = letter == u'm' && MeansMinutes(items, section, end);
      items.push_back({TokenOfRun(letter, end - i, hasAmPm, minutes)});
      i = end;
    } else if (c == u'#' || c == u'%' || c == u'0' || c == u'?' || c == u'@' || c == u'E' || c == u'e') {
      // A digit placeholder, percent, text or exponent sign marks a number format, so the whole
      // section is refused and the caller can try another way. This also refuses fractions of a
      // second such as "ss.00".
      return std::nullopt;
    } else {
      items.push_back({Token::Literal, c});
      ++i;
    }
  }
  return items;
}

struct CivilDate {
  std::int64_t year;
  int month;  // 1 to 12
  int day;
  int weekday;  // 0 Sunday
};

// Days since 1970-01-01 to the proleptic Gregorian date.
CivilDate FromDays(std::int64_t days) {
  // The remainder lies between -6 and 6 for days before 1970, and adding 11 (4 for Thursday plus
  // 7) keeps the sum positive: day -1 gives 10 % 7 = 3, a Wednesday.
  const std::int64_t weekday = ((days % 7) + 11) % 7;  // 1970-01-01 was a Thursday
  // Counts from 0000-03-01 instead, so that a leap day is the last day of its year. An era is 400
  // years, or 146,097 days.
  days += 719'468;
  const std::int64_t era = (days >= 0 ? days : days - 146'096) / 146'097;
  const std::int64_t dayOfEra = days - era * 146'097;
  // The terms take out the leap days, leaving a year from 0 to 399.
  const std::int64_t yearOfEra = (dayOfEra - dayOfEra / 1460 + dayOfEra / 36'524 - dayOfEra / 146'096) / 365;
  const std::int64_t dayOfYear = dayOfEra - (365 * yearOfEra + yearOfEra / 4 - yearOfEra / 100);
  // Months count from March as 0, and five of them in a row span 153 days. Day 31 of such a year
  // gives (155 + 2) / 153 = 1, April, and the next line gives day 31 - 31 + 1 = 1.
  const std::int64_t monthIndex = (5 * dayOfYear + 2) / 153;
  const int day = static_cast<int>(dayOfYear - (153 * monthIndex + 2) / 5 + 1);
  const int month = static_cast<int>(monthIndex < 10 ? monthIndex + 3 : monthIndex - 9);
  // January and February close a year that began in March, so they belong to the next calendar
  // year.
  return {yearOfEra + era * 400 + (month <= 2 ? 1 : 0), month, day, static_cast<int>(weekday)};
}

// The width is a minimum: 5 at width 2 gives "05", while 12 at width 1 stays "12".
void AppendNumber(std::u16string& text, std::int64_t value, int width) {
  std::string digits = std::to_string(value);
  while (static_cast<int>(digits.size()) < width) digits.insert(digits.begin(), '0');
  text.append(digits.begin(), digits.end());
}

void AppendAscii(std::u16string& text, std::string_view ascii) {
  text.append(ascii.begin(), ascii.end());
}

}  // namespace

std::optional<std::u16string> TryFormatSerialDate(std::u16string_view format, double serial) {
  // The range test is negated so that NaN, for which both comparisons are false, is refused too.
  if (!(serial >= 0 && serial <= kLargestSerial) || format.size() > kMaximumNumberFormatLength)
    return std::nullopt;
  const std::u16string_view section = format.substr(0, format.find(u';'));
  const auto items = Translate(section);
  if (!items) return std::nullopt;
  bool namesDateOrHour = false;
  // Minutes, seconds or an AM/PM marker alone do not make a date format: "mm:ss" gives none,
  // "h:mm" passes.
  for (const Item& item : *items) {
    namesDateOrHour = namesDateOrHour || (item.token != Token::Literal && item.token != Token::AmPm &&
                                          item.token != Token::Minute && item.token != Token::Minute2 &&
                                          item.token != Token::Second && item.token != Token::Second2);
  }
  if (!namesDateOrHour) return std::nullopt;

  const double wholeDays = std::floor(serial);
  // Cutting the fraction off instead of rounding keeps the hour at 23 or less, so a time just
  // before midnight does not spill into the next day.
  const auto ticks = static_cast<std::int64_t>((serial - wholeDays) * static_cast<double>(kTicksPerDay));
  // 1899-12-30 is 25,569 days before 1970-01-01; serials below 61 count from a day later.
  const std::int64_t days = static_cast<std::int64_t>(wholeDays) - 25'569 + (serial < 61 ? 1 : 0);
  // Serial 59 is 1900-02-28, and 60 and 61 both give 1900-03-01 because the extra day ends at 61.
  const CivilDate date = FromDays(days);
  const std::int64_t seconds = ticks / 10'000'000;
  const int hour = static_cast<int>(seconds / 3600);
  const int minute = static_cast<int>(seconds / 60 % 60);
  const int second = static_cast<int>(seconds % 60);
  // Hours 0 and 12 are both written as 12.
  const int hour12 = hour % 12 == 0 ? 12 : hour % 12;

  static constexpr std::string_view kMonths[] = {"January",   "February", "March",    "April",
                                                 "May",       "June",     "July",     "August",
                                                 "September", "October",  "November", "December"};
  static constexpr std::string_view kDays[] = {"Sunday",   "Monday", "Tuesday", "Wednesday",
                                               "Thursday", "Friday", "Saturday"};
  std::u16string text;
  for (const Item& item : *items) {
    switch (item.token) {
      case Token::Literal:
        text.push_back(item.literal);
        break;
      case Token::Day:
        AppendNumber(text, date.day, 1);
        break;
      case Token::Day2:
        AppendNumber(text, date.day, 2);
        break;
      case Token::DayName3:
        AppendAscii(text, kDays[date.weekday].substr(0, 3));
        break;
      case Token::DayName:
        AppendAscii(text, kDays[date.weekday]);
        break;
      case Token::Year2:
        AppendNumber(text, date.year % 100, 2);
        break;
      case Token::Year4:
        AppendNumber(text, date.year, 4);
        break;
      case Token::Hour12:
        AppendNumber(text, hour12, 1);
        break;
      case Token::Hour12x2:
        AppendNumber(text, hour12, 2);
        break;
      case Token::Hour:
        AppendNumber(text, hour, 1);
        break;
      case Token::Hour2:
        AppendNumber(text, hour, 2);
        break;
      case Token::Second:
        AppendNumber(text, second, 1);
        break;
      case Token::Second2:
        AppendNumber(text, second, 2);
        break;
      case Token::Minute:
        AppendNumber(text, minute, 1);
        break;
      case Token::Minute2:
        AppendNumber(text, minute, 2);
        break;
      case Token::Month:
        AppendNumber(text, date.month, 1);
        break;
      case Token::Month2:
        AppendNumber(text, date.month, 2);
        break;
      case Token::MonthName3:
        AppendAscii(text, kMonths[date.month - 1].substr(0, 3));
        break;
      case Token::MonthName:
        AppendAscii(text, kMonths[date.month - 1]);
        break;
      case Token::AmPm:
        AppendAscii(text, hour < 12 ? "AM" : "PM");
        break;
    }
  }
  return text;
}

}  // namespace marlune::charts::render
