#include "log/Log.h"

#include <cstdio>
#include <memory>

#include <spdlog/logger.h>
#include <spdlog/sinks/basic_file_sink.h>
#include <spdlog/sinks/stdout_sinks.h>

#include "log/LogCaptureList.h"

namespace sky::log {
namespace {

spdlog::level::level_enum ToSpd(LogLevel level) {
    switch (level) {
        case LogLevel::Debug: return spdlog::level::debug;
        case LogLevel::Info: return spdlog::level::info;
        case LogLevel::Warning: return spdlog::level::warn;
        case LogLevel::Error: return spdlog::level::err;
    }
    return spdlog::level::err;
}

// Built on first use so Write works before any set-up (and from static constructors);
// never destroyed so it also works from static destructors.
struct State {
    std::shared_ptr<spdlog::sinks::stderr_sink_st> console;
    std::shared_ptr<spdlog::sinks::basic_file_sink_st> file;
    std::shared_ptr<spdlog::logger> logger;

    State() {
        console = std::make_shared<spdlog::sinks::stderr_sink_st>();
        console->set_pattern("[%l] %v");
        console->set_level(spdlog::level::debug);
        logger = std::make_shared<spdlog::logger>("skyhook", console);
        logger->set_level(spdlog::level::trace);
        // A killed game should still leave its last lines on disk; the game's own commentary
        // is debug level and rare enough to flush line by line.
        logger->flush_on(spdlog::level::debug);
    }
};

State& GetState() {
    static State* state = new State();
    return *state;
}

}  // namespace

void Write(LogLevel level, std::string_view line) {
    for (LogCapture* capture : detail::Captures()) capture->lines_.emplace_back(line);
    try {
        GetState().logger->log(ToSpd(level), line);
    } catch (const std::exception&) {
        // The log must never take the game down; a full disk only loses log lines.
    }
}

bool OpenFile(const std::filesystem::path& dir) {
    State& s = GetState();
    CloseFile();
    const std::filesystem::path file = dir / "skyhook.log";
    // The last run's log is what tells why it crashed: keep it beside the new one.
    std::error_code ec;
    if (std::filesystem::exists(file, ec)) {
        std::filesystem::rename(file, dir / "skyhook.log.1", ec);
        if (ec) Write(LogLevel::Warning, fmt::format("cannot keep the previous log as '{}': {}", (dir / "skyhook.log.1").string(), ec.message()));
    }
    try {
        s.file = std::make_shared<spdlog::sinks::basic_file_sink_st>(file.string(), /*truncate=*/true);
    } catch (const std::exception& e) {
        Write(LogLevel::Warning, fmt::format("cannot open the log file '{}': {}", file.string(), e.what()));
        return false;
    }
    s.file->set_pattern("%Y-%m-%d %H:%M:%S.%e [%l] %v");
    s.file->set_level(spdlog::level::trace);
    s.logger->sinks().push_back(s.file);
    return true;
}

void CloseFile() {
    State& s = GetState();
    if (!s.file) return;
    auto& sinks = s.logger->sinks();
    std::erase(sinks, std::static_pointer_cast<spdlog::sinks::sink>(s.file));
    s.file->flush();
    s.file.reset();
}

void SetConsoleLevel(LogLevel level) { GetState().console->set_level(ToSpd(level)); }

}  // namespace sky::log
