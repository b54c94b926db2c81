#pragma once
#include <chrono>
#include <functional>

namespace sky {

// A local wall-clock time to the second, as the save document stores it.
using DateTime = std::chrono::local_seconds;
// Where the profile asks for "now"; tests put a fixed clock here.
using LocalClock = std::function<DateTime()>;

// The zero date, 1/1/0001 00:00:00, that a new profile starts with.
inline constexpr DateTime kZeroDate{std::chrono::local_days{std::chrono::year{1} / std::chrono::January / 1}};

}  // namespace sky
