#pragma once
#include <string>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "anim/AnimationTrack.h"

namespace sky {

// Once stops at the last key and holds it; Loop starts over.
enum class WrapMode { Once, Loop };

// A named set of tracks played together.
struct AnimationClip {
    std::string name;
    WrapMode wrap = WrapMode::Once;
    float length = 0.0f;  // seconds; defaults to the last key's time
    std::vector<AnimationTrack> tracks;

    // Reads {"name", "wrap", "length", "tracks"}. "" or the error naming the key.
    static std::string FromJson(const nlohmann::json& v, AnimationClip& out);
};

}  // namespace sky
