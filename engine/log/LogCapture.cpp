/*
 * Keeps the list of live LogCapture objects that log::Write copies lines into, and searches the
 * lines each one has recorded.
 */
#include "log/Log.h"

#include <algorithm>

#include "log/LogCaptureList.h"

namespace sky {

namespace log::detail {
std::vector<LogCapture*>& Captures() {
    static auto* list = new std::vector<LogCapture*>();
    return *list;
}
}  // namespace log::detail

LogCapture::LogCapture() { log::detail::Captures().push_back(this); }

LogCapture::~LogCapture() {
    auto& list = log::detail::Captures();
    // Takes out just this pointer, so captures may end in any order and the rest stay in their
    // order.
    list.erase(std::remove(list.begin(), list.end(), this), list.end());
}

bool LogCapture::Contains(std::string_view exactLine) const {
    return std::find(lines_.begin(), lines_.end(), exactLine) != lines_.end();
}

bool LogCapture::ContainsPart(std::string_view fragment) const {
    return std::any_of(lines_.begin(), lines_.end(),
                       [&](const std::string& l) { return l.find(fragment) != std::string::npos; });
}

}  // namespace sky
