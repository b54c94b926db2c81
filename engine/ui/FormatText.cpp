/*
 * Expands numbered slots in a pattern with the given arguments. FormatText walks the pattern once,
 * copying plain text and doubled braces, and cuts each slot into an index and a layout.
 * DigitPattern checks the layout and Slot turns the chosen argument into text. Slots that fail a
 * check are copied back unchanged, so output continues after them.
 */
#include "ui/FormatText.h"

#include <vector>

#include <fmt/format.h>

namespace sky {

namespace {

// "00" → 2 digits, no decimals; "0.00" → 1 digit, 2 decimals. False when it is no digit pattern.
bool DigitPattern(std::string_view layout, int& digits, int& decimals) {
    // Only the first dot splits the layout, so "0.0.0" leaves "0.0" as decimals and fails on its
    // dot.
    size_t dot = layout.find('.');
    std::string_view whole = layout.substr(0, dot), frac = dot == std::string_view::npos ? std::string_view{} : layout.substr(dot + 1);
    if (whole.empty() || (dot != std::string_view::npos && frac.empty())) return false;
    for (char c : whole)
        if (c != '0') return false;
    for (char c : frac)
        if (c != '0') return false;
    digits = static_cast<int>(whole.size());
    decimals = static_cast<int>(frac.size());
    return true;
}

std::string Slot(const TextArg& arg, std::string_view layout) {
    int digits = 0, decimals = 0;
    bool patterned = !layout.empty() && DigitPattern(layout, digits, decimals);
    // Text ignores the layout, even a valid digit pattern.
    if (const auto* s = std::get_if<std::string>(&arg)) return *s;
    if (const auto* i = std::get_if<long long>(&arg)) {
        if (!patterned) return fmt::format("{}", *i);
        // The width counts the dot and any minus sign: "00.0" gives width 4 and one decimal, so 7
        // becomes "07.0".
        if (decimals > 0) return fmt::format("{:0{}.{}f}", static_cast<double>(*i), digits + decimals + 1, decimals);
        return fmt::format("{:0{}}", *i, digits);
    }
    double d = std::get<double>(arg);
    if (!patterned) return fmt::format("{}", d);
    int width = digits + (decimals > 0 ? decimals + 1 : 0);
    return fmt::format("{:0{}.{}f}", d, width, decimals);
}

}  // namespace

std::string FormatText(std::string_view pattern, std::initializer_list<TextArg> args) {
    const std::vector<TextArg> list(args);
    std::string out;
    for (size_t i = 0; i < pattern.size(); ++i) {
        char c = pattern[i];
        if ((c == '{' || c == '}') && i + 1 < pattern.size() && pattern[i + 1] == c) {
            out += c;
            ++i;
            continue;
        }
        if (c != '{') {
            out += c;
            continue;
        }
        // The first closing brace ends the slot, so a layout cannot contain one.
        size_t close = pattern.find('}', i);
        if (close == std::string_view::npos) {
            out += pattern.substr(i);
            break;
        }
        std::string_view inside = pattern.substr(i + 1, close - i - 1);
        size_t colon = inside.find(':');
        std::string_view index = inside.substr(0, colon), layout = colon == std::string_view::npos ? std::string_view{} : inside.substr(colon + 1);
        size_t n = 0;
        // At most three index digits are accepted, so an accepted index cannot overflow n.
        bool ok = !index.empty() && index.size() < 4;
        for (char d : index) {
            if (d < '0' || d > '9') ok = false;
            else n = n * 10 + static_cast<size_t>(d - '0');
        }
        int digits, decimals;
        // The two counts are discarded here; Slot parses the layout again for itself.
        if (ok && !layout.empty() && !DigitPattern(layout, digits, decimals)) ok = false;
        if (!ok || n >= list.size()) {
            out += pattern.substr(i, close - i + 1);
        } else {
            out += Slot(list[n], layout);
        }
        // Lands on the closing brace, and the loop's increment steps past it.
        i = close;
    }
    return out;
}

}  // namespace sky
