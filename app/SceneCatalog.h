#pragma once
#include <vector>

#include "core/Engine.h"
#include "core/Expected.h"

// Reads scenes/scenes.json: every scene of the game with its build index, name and file.
sky::Expected<std::vector<sky::SceneEntry>> LoadSceneCatalog();
