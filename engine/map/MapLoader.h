#pragma once
#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

#include "core/Expected.h"

namespace sky {

class Engine;
class Templates;
class TypeRegistry;

// Levels are maps in Tiled's JSON map format (.tmj). A map becomes a scene document
// ({"name", "objects"}) that the scene loader compiles and builds like any scene, so its
// strict checks apply unchanged; this side checks what only the map knows: layers, classes,
// properties and shapes, naming file, "layer/object" and property.
class MapLoader {
public:
    // Map pixels per game unit, in x and y alike. The map's y grows downwards, the game's
    // upwards; the map's origin is the game's origin.
    static constexpr double kPixelsPerUnit = 16.0;

    static Expected<nlohmann::json> ToScene(std::string_view text, const std::string& file, Templates& templates,
                                            const TypeRegistry& types);
    // Lets the engine load scene files ending in ".tmj".
    static void Install(Engine& engine);
};

}  // namespace sky
