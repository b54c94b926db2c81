/*
 * Turns argv into an Options struct with CLI11. The validators at the top look at the raw text of
 * a value and answer with an empty string to accept it or a message to refuse it, which ends the
 * parse. ParseOptions binds the flags straight to the caller's struct, adds the profile commands,
 * parses, and then handles the screen size itself because one text has to become two numbers. An
 * empty result means the program may go on; a number is the exit status to stop with.
 */
#include "Options.h"
#include "ProfileCommandLine.h"

#include <charconv>
#include <cmath>
#include <cstdio>
#include <iostream>

#include <CLI/CLI.hpp>

#include "game/localisation/Language.h"

namespace {

// A whole number in [lo, hi], written in decimal digits only: "-1" and "1e3" are refused
// rather than wrapped or cut.
CLI::Validator WholeNumber(std::uint64_t lo, std::uint64_t hi) {
    const std::string range = std::to_string(lo) + " to " + std::to_string(hi);
    // The lambda copies the bounds and the range text, because the validator outlives this call.
    return CLI::Validator(
        [=](std::string& text) -> std::string {
            std::uint64_t n = 0;
            const char* end = text.data() + text.size();
            auto [p, ec] = std::from_chars(text.data(), end, n);
            // An unsigned from_chars takes no sign, reports overflow in ec, and stops at the first
            // non-digit: for "1e3" p points at the "e", not at end.
            if (text.empty() || ec != std::errc() || p != end || n < lo || n > hi)
                return "expected a whole number from " + range + ", got '" + text + "'";
            return {};
        },
        range);
}

// A finite number of seconds in [lo, hi]; NaN and infinities are refused.
CLI::Validator Seconds(double lo, double hi) {
    const std::string range = CLI::detail::to_string(lo) + " to " + CLI::detail::to_string(hi);
    return CLI::Validator(
        [=](std::string& text) -> std::string {
            char* end = nullptr;
            const double v = std::strtod(text.c_str(), &end);
            // strtod stops at what it cannot read, so "2s" leaves end short of the text's end. NaN
            // compares false with both bounds and would pass without isfinite.
            if (text.empty() || end != text.c_str() + text.size() || !std::isfinite(v) || v < lo || v > hi)
                return "expected seconds from " + range + ", got '" + text + "'";
            return {};
        },
        range + " s");
}

// The id of a text table, spelt as its file is named ("English", "SimplifiedChinese").
CLI::Validator LanguageId() {
    return CLI::Validator(
        [](std::string& text) -> std::string {
            if (sky::Language::IdFromName(text)) return {};
            std::string ids;
            for (int i = 0; i < static_cast<int>(sky::Language::eLanguage::MAX); ++i) {
                // Values without a name are left out of the list.
                if (auto name = sky::Language::IdName(static_cast<sky::Language::eLanguage>(i))) {
                    if (!ids.empty()) ids += ", ";
                    ids += *name;
                }
            }
            return "expected a language id (" + ids + "), got '" + text + "'";
        },
        "LANGUAGE");
}

}  // namespace

std::string SystemLanguageName(const std::string& language) {
    // The device names the Chinese and Portuguese tables differently from their ids.
    if (language == "SimplifiedChinese") return "ChineseSimplified";
    if (language == "TraditionalChinese") return "ChineseTraditional";
    if (language == "Portugal") return "Portuguese";
    // Other ids pass through unchanged, so "English" stays "English".
    return language;
}

std::optional<int> ParseOptions(int argc, char** argv, Options& o) {
    // Options missing from argv leave the struct's defaults in place.
    CLI::App app{"Skyhook: fly the helicopter, bring the soldiers home."};
    app.set_version_flag("--version", "Skyhook 1.0");
    app.add_flag("--headless", o.headless, "Run without a window, with a fixed frame time");
    app.add_option("--dt", o.dt, "Frame time of headless, replayed and screenshot runs (default 1/60)")->check(Seconds(0.0001, 1.0));
    app.add_option("--scene", o.scene, "Scene to start in, by name or build index (default: the start scene)");
    app.add_option("--frames", o.frames, "Stop after this many frames")->check(WholeNumber(1, 1000000000));
    app.add_option("--seed", o.seed, "Seed of every random draw")->check(WholeNumber(0, 4294967295));
    app.add_option("--input", o.inputFile, "Replay input events from a JSON Lines script")->check(CLI::ExistingFile);
    app.add_option("--trace", o.traceFile, "Write one JSON line per frame to this file");
    app.add_option("--assets", o.assetDir, "Asset folder (default: the installed assets)")->check(CLI::ExistingDirectory);
    app.add_option("--data-dir", o.dataDir, "Folder for saves and the log (default: the user's data folder)");
    std::string size;
    app.add_option("--size", size, "Screen size WxH (default 1280x720)");
    app.add_option("--screenshot", o.screenshot, "Write the last frame (see --frames) as a PNG and exit");
    app.add_option("--overview", o.overview, "Write the whole level seen from the side, marked, as a PNG and exit");
    app.add_option("--platform", o.platform, "Which platform's branches to take")->check(CLI::IsMember({"desktop", "android"}));
    app.add_option("--language", o.language,
                   "Language of this run unless the player chose one (English, SimplifiedChinese, ...)")
        ->check(LanguageId());
    app.add_flag("--autostart", o.autostart, "Start the mission at once, as the hangar's play button does");
    CLI::Option* autopilot = app.add_flag("--autopilot", o.autopilot, "Let the game fly itself through the input layer");
    app.add_option("--missions", o.autopilotMissions, "With --autopilot: quit through the main menu after this many missions have ended")
        ->check(WholeNumber(1, 1000))
        ->needs(autopilot);
    app.add_flag("-v,--verbose", o.verbose, "Print debug lines of the log too");

    // Has to come before parse, which refuses arguments that app does not know yet.
    AddProfileCommands(app, o);
    try {
        app.parse(argc, argv);
    } catch (const CLI::CallForHelp& e) {
        // Help and version requests are ParseError subclasses in CLI11, so their handlers must
        // stand before the general one; exit prints the text and returns 0.
        return app.exit(e);
    } catch (const CLI::CallForVersion& e) {
        return app.exit(e);
    } catch (const CLI::ParseError& e) {
        // Called for its printed message; its own code is dropped so that a parse error gives 2,
        // like a bad --size below.
        app.exit(e);
        return 2;
    }
    if (!size.empty()) {
        int w = 0, h = 0;
        char x = 0, extra = 0;
        // Exactly three conversions must succeed: "1280x720" gives 3, "1280" gives 1, and
        // "1280x720p" gives 4 because the last %c catches the trailing character.
        if (std::sscanf(size.c_str(), "%d%c%d%c", &w, &x, &h, &extra) != 3 || (x != 'x' && x != 'X') || w < 64 || h < 64 ||
            w > 16384 || h > 16384) {
            std::cerr << "--size: expected WxH such as 1280x720, got '" << size << "'\n" << app.help();
            return 2;
        }
        o.width = w;
        o.height = h;
    } else if (!o.overview.empty()) {
        // Reached only without --size, so a size given by the user wins over this 6:1 default.
        o.width = 2400;  // a level is far wider than high
        o.height = 400;
    }
    return std::nullopt;
}
