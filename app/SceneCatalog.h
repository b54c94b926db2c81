#pragma once
#include <optional>
#include <string>
#include <vector>

#include "core/Engine.h"

// Reads scenes/scenes.json: every scene of the game with its build index, name and file.
std::optional<std::vector<sky::SceneEntry>> LoadSceneCatalog(std::string* error);
