#pragma once
#include <cstdint>
#include <optional>
#include <string>

// What the command line asked for.
struct Options {
    bool headless = false;
    double dt = 1.0 / 60.0;
    std::string scene;  // name or build index; empty = the start scene
    std::optional<std::uint64_t> frames;
    std::uint64_t seed = 0;
    std::string inputFile;
    std::string traceFile;
    std::string assetDir;
    std::string dataDir;
    int width = 1280;
    int height = 720;
    std::string screenshot;
    std::string overview;  // PNG of the whole level from the side, then exit
    std::string platform = "desktop";
    std::string language;  // a text table id; empty = the device's language
    bool autostart = false;
    bool autopilot = false;
    bool verbose = false;

    // `skyhook profile show|export|import|reset`
    std::string profileCommand;
    std::string profileFile;
    int campaignLevel = 0;
    int autopilotMissions = 0;  // --missions  // profile campaign N
    bool yes = false;
};

// The device-language name (as SystemLanguage gives it) that selects the table id `language`.
std::string SystemLanguageName(const std::string& language);

// Parses argv. On a bad command line prints the usage and returns the exit status to use.
std::optional<int> ParseOptions(int argc, char** argv, Options& out);
