#pragma once
#include <optional>

#include "Options.h"

class DataFolderLock;
namespace CLI {
class App;
}

// The `skyhook profile ...` subcommands: their command line and their run.
void AddProfileCommands(CLI::App& app, Options& o);
// Opens the store in the data folder and runs the command o names; returns the exit status.
// Commands that change the store take the data folder's lock first.
int RunProfileCommand(const Options& o);
// For a game start: holds the data folder's lock in lock, or returns the exit status (2) after
// saying the folder is in use.
std::optional<int> LockDataFolderForGame(const Options& o, DataFolderLock& lock);
