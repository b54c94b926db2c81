#pragma once
#include <cstddef>
#include <string>

#include <nlohmann/json_fwd.hpp>

#include "Expected.h"

namespace sky {

// Bounds on what level data may ask for, far above any real mission (a few thousand objects,
// a handful of levels deep), so that a broken or hostile file fails cleanly instead of
// exhausting the stack or memory.
struct LoadLimits {
    static constexpr int kMaxJsonDepth = 256;        // nesting of lists and objects in one document
    static constexpr int kMaxObjectDepth = 128;      // parents above an object, templates included
    static constexpr std::size_t kMaxObjects = 100000;  // objects in one scene or template instance
    static constexpr int kMaxTemplateNesting = 32;   // templates inside templates
    static constexpr int kMaxParticles = 100000;     // live particles of one system, and its burst
    static constexpr float kMaxParticleRate = 100000.0f;  // particles per second

    // Walks the document without recursion; an error names the file when it nests too deep.
    static Expected<void> CheckDepth(const nlohmann::json& doc, const std::string& file);
};

}  // namespace sky
