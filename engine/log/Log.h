#pragma once
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include <spdlog/fmt/fmt.h>

namespace sky {

enum class LogLevel { Debug, Info, Warning, Error };

// The debug log: English lines to stderr and to a file in the data folder.
namespace log {
void Write(LogLevel level, std::string_view line);
template <class... A> void Debug(fmt::format_string<A...> f, A&&... a) { Write(LogLevel::Debug, fmt::format(f, std::forward<A>(a)...)); }
template <class... A> void Info(fmt::format_string<A...> f, A&&... a) { Write(LogLevel::Info, fmt::format(f, std::forward<A>(a)...)); }
template <class... A> void Warn(fmt::format_string<A...> f, A&&... a) { Write(LogLevel::Warning, fmt::format(f, std::forward<A>(a)...)); }
template <class... A> void Error(fmt::format_string<A...> f, A&&... a) { Write(LogLevel::Error, fmt::format(f, std::forward<A>(a)...)); }
// Adds the log file in dir ("skyhook.log", started afresh each run, the previous one kept as
// "skyhook.log.1"); before this only stderr is written. Calling it again moves the file. Returns false (and says why on stderr) when the
// file cannot be created; the game then goes on with stderr only.
bool OpenFile(const std::filesystem::path& dir);
// Stops writing the log file (tests, and shutdown so the last lines reach the disk).
void CloseFile();
// Only lines at or above this level reach stderr (the file and captures get all).
void SetConsoleLevel(LogLevel level);
}  // namespace log

// While alive, records every line written (the text only, without level or time), for tests.
class LogCapture {
public:
    LogCapture();
    ~LogCapture();
    LogCapture(const LogCapture&) = delete;
    LogCapture& operator=(const LogCapture&) = delete;
    const std::vector<std::string>& lines() const { return lines_; }
    bool Contains(std::string_view exactLine) const;
    bool ContainsPart(std::string_view fragment) const;
    void Clear() { lines_.clear(); }

private:
    friend void log::Write(LogLevel, std::string_view);
    std::vector<std::string> lines_;
};

}  // namespace sky
