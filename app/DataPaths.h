#pragma once
#include <filesystem>

// The installed assets: next to the program, or the source tree's when run from a build folder.
std::filesystem::path DefaultAssetDir();
// Where saves and the log live: the user's data folder for this game.
std::filesystem::path DefaultDataDir();
