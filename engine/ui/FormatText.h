#pragma once
#include <initializer_list>
#include <string>
#include <string_view>
#include <variant>

namespace sky {

using TextArg = std::variant<long long, double, std::string>;

// Fills "{0}"-style slots of a localised pattern. A slot may carry a digit pattern:
// "{0:00}" pads a number to two digits, "{1:0.0}" keeps one decimal. "{{" and "}}" are
// braces. A slot whose index has no argument, or that does not parse, is kept as written,
// so a bad translation shows instead of breaking the screen.
std::string FormatText(std::string_view pattern, std::initializer_list<TextArg> args);

}  // namespace sky
