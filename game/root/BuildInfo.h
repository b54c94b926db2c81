#pragma once
#include <string_view>

namespace sky::build {

// The application version a profile is stamped with, and whether this is the free
// build. The application root exposes them as VERSION and IsFree.
inline constexpr std::string_view VERSION = "1.0";
inline constexpr bool IsFree = true;

}  // namespace sky::build
