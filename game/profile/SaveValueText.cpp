/*
 * Converts single save values to text and back in one fixed form that does not follow the device's
 * language. Float lays out its result by hand from the digits and exponent that to_chars gives.
 * The parsers trim the text, then must use up all of it or return nothing. ParseDate moves one
 * shared position through the text with Digits and Expect, leaves the time to ParseClock and the
 * calendar check to Compose.
 */
#include "game/profile/SaveValueText.h"

#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <limits>

namespace sky {

namespace {

std::string_view Trim(std::string_view s) {
    const auto isSpace = [](char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r'; };
    while (!s.empty() && isSpace(s.front())) s.remove_prefix(1);
    while (!s.empty() && isSpace(s.back())) s.remove_suffix(1);
    return s;
}

// Folds only the ASCII letters A to Z, so the result does not depend on the locale.
bool EqualsNoCase(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) return false;
    for (std::size_t i = 0; i < a.size(); ++i) {
        const char x = (a[i] >= 'A' && a[i] <= 'Z') ? static_cast<char>(a[i] - 'A' + 'a') : a[i];
        const char y = (b[i] >= 'A' && b[i] <= 'Z') ? static_cast<char>(b[i] - 'A' + 'a') : b[i];
        if (x != y) return false;
    }
    return true;
}

// Reads a run of 1..maxDigits digits at pos.
std::optional<int> Digits(std::string_view s, std::size_t& pos, std::size_t maxDigits) {
    // Stops after maxDigits even if more digits follow: 20245 with a limit of 4 gives 2024 and
    // leaves pos on the 5, for the caller's next check to refuse. The callers ask for four digits
    // at most, so value cannot overflow.
    std::size_t start = pos;
    int value = 0;
    while (pos < s.size() && pos - start < maxDigits && s[pos] >= '0' && s[pos] <= '9') {
        value = value * 10 + (s[pos] - '0');
        ++pos;
    }
    if (pos == start) return std::nullopt;
    return value;
}

// Moves pos only on a match, so a failed call can serve as a test before another separator is
// tried.
bool Expect(std::string_view s, std::size_t& pos, char c) {
    if (pos < s.size() && s[pos] == c) {
        ++pos;
        return true;
    }
    return false;
}

void SkipSpaces(std::string_view s, std::size_t& pos) {
    while (pos < s.size() && s[pos] == ' ') ++pos;
}

struct Clock {
    int hour = 0, minute = 0, second = 0;
};

// H:mm[:ss] [AM|PM] up to the end of the text.
std::optional<Clock> ParseClock(std::string_view s, std::size_t pos) {
    Clock c;
    SkipSpaces(s, pos);
    // A date without a time means midnight.
    if (pos == s.size()) return c;
    auto h = Digits(s, pos, 2);
    if (!h || !Expect(s, pos, ':')) return std::nullopt;
    auto m = Digits(s, pos, 2);
    if (!m) return std::nullopt;
    int sec = 0;
    if (Expect(s, pos, ':')) {
        auto sv = Digits(s, pos, 2);
        if (!sv) return std::nullopt;
        sec = *sv;
    }
    SkipSpaces(s, pos);
    int hour = *h;
    // The callers pass trimmed text, so what is left must be exactly AM or PM.
    std::string_view rest = s.substr(pos);
    if (!rest.empty()) {
        const bool am = EqualsNoCase(rest, "AM"), pm = EqualsNoCase(rest, "PM");
        if (!am && !pm) return std::nullopt;
        // With a marker the hour must be 1 to 12, so 13:00 PM and 0:30 AM are refused.
        if (hour < 1 || hour > 12) return std::nullopt;
        // The remainder turns 12 into 0 before the half day is added: 12 AM gives 0, 12 PM gives
        // 12 and 1 PM gives 13.
        hour = (hour % 12) + (pm ? 12 : 0);
    }
    // Digits yields no negative numbers, so upper bounds are enough. 24:00 and a leap second of 60
    // are refused.
    if (hour > 23 || *m > 59 || sec > 59) return std::nullopt;
    c.hour = hour;
    c.minute = *m;
    c.second = sec;
    return c;
}

std::optional<DateTime> Compose(int year, int month, int day, const Clock& c) {
    using namespace std::chrono;
    if (year < 1 || year > 9999) return std::nullopt;
    const year_month_day ymd{std::chrono::year{year}, std::chrono::month{static_cast<unsigned>(month)},
                             std::chrono::day{static_cast<unsigned>(day)}};
    // Refuses days the calendar does not have, such as 02/30 or month 13, instead of rolling them
    // over.
    if (!ymd.ok()) return std::nullopt;
    return local_days{ymd} + hours{c.hour} + minutes{c.minute} + seconds{c.second};
}

}  // namespace

std::string SaveValueText::Float(float value) {
    if (std::isnan(value)) return "NaN";
    if (std::isinf(value)) return value > 0 ? "Infinity" : "-Infinity";
    // Negative zero also compares equal to zero, so it is written without a sign.
    if (value == 0.0f) return "0";

    // Scientific with 6 decimals rounds to 7 significant digits and tells the exponent
    // after rounding; to_chars ignores the C locale, unlike printf.
    char buf[40];
    // For 1234.5 the buffer holds 1.234500e+03, from which the code below takes the digits 12345
    // and the exponent 3.
    const auto res = std::to_chars(buf, buf + sizeof buf, static_cast<double>(value), std::chars_format::scientific, 6);
    std::string_view s(buf, static_cast<std::size_t>(res.ptr - buf));
    const bool negative = s.front() == '-';
    if (negative) s.remove_prefix(1);
    const std::size_t ePos = s.find('e');
    std::string digits;
    for (char c : s.substr(0, ePos))
        if (c != '.') digits.push_back(c);
    while (digits.size() > 1 && digits.back() == '0') digits.pop_back();
    const int exponent = std::atoi(std::string(s.substr(ePos + 1)).c_str());

    std::string out = negative ? "-" : "";
    // Up to exponent 6 the integer part has at most seven digits, so zeros are added only within
    // the precision kept. The smallest plain form is 0.00001.
    if (exponent >= -5 && exponent < 7) {
        if (exponent >= 0) {
            const std::size_t intDigits = static_cast<std::size_t>(exponent) + 1;
            // 1500 has the digits 15 and exponent 3, so four integer digits are due and two zeros
            // are appended.
            if (digits.size() <= intDigits) {
                out += digits;
                out.append(intDigits - digits.size(), '0');
            } else {
                // 125.5 has the digits 1255 and exponent 2, so the point goes after the third
                // digit.
                out += digits.substr(0, intDigits);
                out += '.';
                out += digits.substr(intDigits);
            }
        } else {
            out += "0.";
            // 0.05 has the digit 5 and exponent -2, which takes one zero after the point.
            out.append(static_cast<std::size_t>(-exponent - 1), '0');
            out += digits;
        }
        return out;
    }
    out += digits[0];
    if (digits.size() > 1) {
        out += '.';
        out += digits.substr(1);
    }
    out += 'E';
    out += exponent < 0 ? '-' : '+';
    const int absExp = std::abs(exponent);
    // The exponent has at least two digits: 25000000 becomes 2.5E+07.
    if (absExp < 10) out += '0';
    out += std::to_string(absExp);
    return out;
}

std::string SaveValueText::Date(DateTime value) {
    using namespace std::chrono;
    // Rounds down, not toward zero, so that the time of day stays positive before 1970: one second
    // before that year gives 12/31/1969 23:59:59.
    const local_days day = floor<days>(value);
    const year_month_day ymd{day};
    const hh_mm_ss<seconds> tod{value - day};
    char buf[48];
    std::snprintf(buf, sizeof buf, "%02u/%02u/%04d %02d:%02d:%02d", static_cast<unsigned>(ymd.month()),
                  static_cast<unsigned>(ymd.day()), static_cast<int>(ymd.year()), static_cast<int>(tod.hours().count()),
                  static_cast<int>(tod.minutes().count()), static_cast<int>(tod.seconds().count()));
    return buf;
}

std::optional<int> SaveValueText::ParseInt(std::string_view text) {
    text = Trim(text);
    // from_chars does not take a leading plus, so it is removed here. In +-5 it is kept, which
    // makes the parse fail.
    if (text.size() > 1 && text.front() == '+' && text[1] != '-') text.remove_prefix(1);
    int value = 0;
    const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
    // The error code covers an empty text and overflow, such as 3000000000; the end check refuses
    // leftovers, as in 12abc.
    if (ec != std::errc() || end != text.data() + text.size() || text.empty()) return std::nullopt;
    return value;
}

std::optional<float> SaveValueText::ParseFloat(std::string_view text) {
    text = Trim(text);
    std::string buffer(text);
    // A device in a comma-decimal language may have written "125,5".
    const std::size_t comma = buffer.find(',');
    // Only a single comma without any point is taken as the decimal separator, so 1,234 reads as
    // 1.234. In 1,234.5 or 1,2,3 the commas stay and the character check below refuses the text.
    if (comma != std::string::npos && buffer.find('.') == std::string::npos &&
        buffer.find(',', comma + 1) == std::string::npos)
        buffer[comma] = '.';
    std::string_view s(buffer);
    if (s.size() > 1 && s.front() == '+' && s[1] != '-') s.remove_prefix(1);
    if (s.empty()) return std::nullopt;
    // These three words match, letter for letter, what Float writes for such values.
    if (s == "Infinity") return std::numeric_limits<float>::infinity();
    if (s == "-Infinity") return -std::numeric_limits<float>::infinity();
    if (s == "NaN") return std::numeric_limits<float>::quiet_NaN();
    // from_chars would also take "inf" and "nan" in any case; the document never holds those.
    for (char c : s)
        if (!((c >= '0' && c <= '9') || c == '.' || c == '-' || c == 'e' || c == 'E' || c == '+')) return std::nullopt;
    float value = 0.0f;
    const auto [end, ec] = std::from_chars(s.data(), s.data() + s.size(), value);
    // A number outside the float range, such as 1e50, is refused, not turned into infinity.
    if (ec != std::errc() || end != s.data() + s.size()) return std::nullopt;
    return value;
}

std::optional<bool> SaveValueText::ParseBool(std::string_view text) {
    text = Trim(text);
    if (EqualsNoCase(text, "true")) return true;
    if (EqualsNoCase(text, "false")) return false;
    return std::nullopt;
}

std::optional<DateTime> SaveValueText::ParseDate(std::string_view text) {
    text = Trim(text);
    std::size_t pos = 0;
    // The first number may be a year or a month; the separator after it decides. Four digits are
    // allowed because 2024-03-05 starts with the year.
    auto first = Digits(text, pos, 4);
    if (!first) return std::nullopt;
    if (Expect(text, pos, '-')) {
        auto month = Digits(text, pos, 2);
        if (!month || !Expect(text, pos, '-')) return std::nullopt;
        auto day = Digits(text, pos, 2);
        if (!day) return std::nullopt;
        if (pos < text.size() && text[pos] != ' ' && text[pos] != 'T') return std::nullopt;
        // Steps over the space or T, since ParseClock skips spaces but not a T.
        if (pos < text.size()) ++pos;
        auto clock = ParseClock(text, pos);
        if (!clock) return std::nullopt;
        return Compose(*first, *month, *day, *clock);
    }
    if (!Expect(text, pos, '/')) return std::nullopt;
    auto day = Digits(text, pos, 2);
    if (!day || !Expect(text, pos, '/')) return std::nullopt;
    auto year = Digits(text, pos, 4);
    if (!year) return std::nullopt;
    if (pos < text.size() && text[pos] != ' ') return std::nullopt;
    auto clock = ParseClock(text, pos);
    if (!clock) return std::nullopt;
    // Here the first number is the month: 3/5/2024 is 5 March.
    return Compose(*year, *first, *day, *clock);
}

std::optional<std::string> SaveValueText::TextOf(const nlohmann::ordered_json& value) {
    if (value.is_string()) return value.get_ref<const std::string&>();
    if (value.is_boolean()) return Bool(value.get<bool>());
    if (value.is_number()) return Float(value.get<float>());
    return std::nullopt;
}

}  // namespace sky
