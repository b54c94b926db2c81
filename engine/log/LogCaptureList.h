#pragma once
#include <vector>

namespace sky {
class LogCapture;

namespace log::detail {
// The captures alive right now, oldest first. Never freed, so lines written during
// static destruction still find it.
std::vector<LogCapture*>& Captures();
}  // namespace log::detail

}  // namespace sky
