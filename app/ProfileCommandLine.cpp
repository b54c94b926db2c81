/*
 * Declares the profile subcommands and carries out the one chosen. Parsing only records: each
 * subcommand's callback stores its name in o.profileCommand, and RunProfileCommand later compares
 * that string, so the spellings in both functions must match. The run makes the data folder, takes
 * its lock if the command writes, opens the store and hands it to ProfileCommands.
 * LockDataFolderForGame takes the same lock for a game start, which keeps a game and a changing
 * command apart.
 */
#include "ProfileCommandLine.h"

#include <filesystem>
#include <iostream>

#include <CLI/CLI.hpp>

#include "DataFolderLock.h"
#include "DataPaths.h"
#include "engine/log/Log.h"
#include "engine/store/KeyValueStore.h"
#include "game/profile/ProfileCommands.h"

namespace fs = std::filesystem;

namespace {

fs::path DataFolder(const Options& o) { return o.dataDir.empty() ? DefaultDataDir() : fs::path(o.dataDir); }

}  // namespace

// The options and callbacks keep references into o, so o must still exist when the command line is
// parsed.
void AddProfileCommands(CLI::App& app, Options& o) {
    CLI::App* profile = app.add_subcommand("profile", "Look at or move the player's saved progress");
    // Exactly one subcommand may be named, so those that share profileFile (export, import,
    // restore) cannot overwrite each other's value.
    profile->require_subcommand(1);
    profile->fallthrough();
    profile->add_subcommand("show", "Print the profile in plain words")->callback([&] { o.profileCommand = "show"; });
    auto* exp = profile->add_subcommand("export", "Write the save document the game would write now");
    exp->add_option("FILE", o.profileFile, "Where to write it (default: standard output)");
    exp->callback([&] { o.profileCommand = "export"; });
    auto* imp = profile->add_subcommand("import", "Store a save document as the player's progress");
    imp->add_option("FILE", o.profileFile, "The document (/dev/stdin reads it from a pipe)")
        ->required()
        ->check(CLI::ExistingFile);
    imp->callback([&] { o.profileCommand = "import"; });
    profile->add_subcommand("backups", "List the kept save documents with their dates")->callback([&] {
        o.profileCommand = "backups";
    });
    auto* restore = profile->add_subcommand("restore", "Make a kept save document the player's progress again");
    restore->add_option("KEY", o.profileFile, "The kept document, as 'profile backups' lists it")->required();
    restore->callback([&] { o.profileCommand = "restore"; });
    auto* campaign = profile->add_subcommand(
        "campaign", "Stand before mission N: missions 1 to N-1 won once each by a new player (keeps a backup)");
    campaign->add_option("N", o.campaignLevel, "The mission the profile stands before")->required()->check(CLI::Range(1, 1000));
    campaign->callback([&] { o.profileCommand = "campaign"; });
    auto* reset = profile->add_subcommand("reset", "Start over with a new profile (keeps a backup)");
    reset->add_flag("--yes", o.yes, "Do not ask for confirmation");
    reset->callback([&] { o.profileCommand = "reset"; });
    // The empty filter makes CLI11 return all subcommands, not just the parsed ones. With
    // fallthrough, an option a subcommand does not know goes up to profile and from there to the
    // app, so general options may also follow the subcommand.
    for (CLI::App* sub : profile->get_subcommands({})) sub->fallthrough();
}

int RunProfileCommand(const Options& o) {
    using sky::ProfileCommands;
    sky::log::SetConsoleLevel(o.verbose ? sky::LogLevel::Debug : sky::LogLevel::Info);
    const fs::path data = DataFolder(o);
    std::error_code ec;
    fs::create_directories(data, ec);
    // Reading needs no lock; anything that writes must not race a running game.
    const bool writes = o.profileCommand == "import" || o.profileCommand == "campaign" || o.profileCommand == "restore" || o.profileCommand == "reset";
    // Declared before the store, so it is destroyed after the store on every return.
    DataFolderLock lock;
    if (writes) {
        std::string why;
        // InUse alone refuses the command; a folder that cannot be locked at all does not stop it.
        if (lock.Acquire(data, &why) == DataFolderLock::Result::InUse) {
            std::cerr << "Cannot change the profile: " << why << "; quit it first.\n";
            return ProfileCommands::kError;
        }
    }
    const fs::path file = data / "store.db";
    sky::KeyValueStore::OpenFailure failure;
    auto store = sky::KeyValueStore::Open(file, failure);
    if (!store) {
        // Reset is the one command that can go on without an open store, so it gets the file's
        // path instead.
        if (failure.damaged && o.profileCommand == "reset")
            return ProfileCommands::ResetDamaged(file, std::cout, std::cerr, std::cin, o.yes);
        std::cerr << "Cannot open the saved data in " << data.string() << ": " << failure.message << "\n";
        if (failure.damaged)
            std::cerr << "'skyhook profile reset' moves the damaged file aside and starts a new profile.\n";
        return ProfileCommands::kError;
    }
    if (o.profileCommand == "show") return ProfileCommands::Show(*store, std::cout, std::cerr);
    // No FILE leaves profileFile empty, which is passed on as nullopt and means standard output.
    if (o.profileCommand == "export")
        return ProfileCommands::Export(*store, std::cout, std::cerr,
                                       o.profileFile.empty() ? std::nullopt : std::optional<fs::path>(o.profileFile));
    if (o.profileCommand == "import") return ProfileCommands::Import(*store, std::cout, std::cerr, o.profileFile);
    if (o.profileCommand == "campaign") return ProfileCommands::Campaign(*store, std::cout, std::cerr, o.campaignLevel);
    if (o.profileCommand == "backups") return ProfileCommands::Backups(*store, std::cout, std::cerr);
    if (o.profileCommand == "restore") return ProfileCommands::Restore(*store, std::cout, std::cerr, o.profileFile);
    // Any name not matched above ends in a reset. A new subcommand therefore needs its own line
    // before this one, and a place in the writes test if it changes the store.
    return ProfileCommands::Reset(*store, std::cout, std::cerr, std::cin, o.yes);
}

// nullopt lets the start go on. The caller owns the lock object, so it can keep it for as long as
// the game runs.
std::optional<int> LockDataFolderForGame(const Options& o, DataFolderLock& lock) {
    const fs::path data = DataFolder(o);
    std::error_code ec;
    fs::create_directories(data, ec);
    if (ec) return std::nullopt;  // the runner says what is wrong with the folder
    std::string why;
    switch (lock.Acquire(data, &why)) {
        case DataFolderLock::Result::Held: return std::nullopt;
        case DataFolderLock::Result::InUse: std::cerr << "Cannot start: " << why << ".\n"; return 2;
        case DataFolderLock::Result::Unavailable:
            // A folder that cannot be locked costs a warning, not the game.
            sky::log::Warn("The data folder is not locked against a second game: {}", why);
            return std::nullopt;
    }
    return std::nullopt;
}
