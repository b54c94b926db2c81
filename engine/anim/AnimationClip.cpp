/*
 * Turns one clip's JSON into a checked AnimationClip. Fields are read in whatever order they come
 * into a local clip, with each track handed to AnimationTrack::FromJson; checks that relate fields
 * to each other wait until the loop is done. The first problem ends the read with its message, and
 * out then keeps its old value.
 */
#include "anim/AnimationClip.h"

#include <algorithm>
#include <cmath>

#include <nlohmann/json.hpp>

#include "core/FieldCodec.h"

namespace sky {

std::string AnimationClip::FromJson(const nlohmann::json& v, AnimationClip& out) {
    if (!v.is_object()) return "expected a clip object, got " + codec::TypeName(v);
    AnimationClip c;
    bool hasLength = false;
    for (auto it = v.begin(); it != v.end(); ++it) {
        const std::string& key = it.key();
        if (key == "name") {
            if (!it->is_string() || it->get_ref<const std::string&>().empty()) return "'name': expected a clip name";
            c.name = it->get<std::string>();
        } else if (key == "wrap") {
            std::string w = it->is_string() ? it->get<std::string>() : "";
            if (w == "Once") c.wrap = WrapMode::Once;
            else if (w == "Loop") c.wrap = WrapMode::Loop;
            else return "'wrap': " + it->dump() + " is not one of Once, Loop";
        } else if (key == "length") {
            auto length = codec::ReadFloat(*it);
            if (!length || *length < 0.0f) return "'length': expected seconds, 0 or more, got " + it->dump();
            c.length = *length;
            hasLength = true;
        } else if (key == "tracks") {
            if (!it->is_array()) return "'tracks': expected a list, got " + codec::TypeName(*it);
            c.tracks.resize(it->size());
            for (size_t i = 0; i < it->size(); ++i)
                if (auto err = AnimationTrack::FromJson((*it)[i], c.tracks[i]); !err.empty())
                    return "track " + std::to_string(i) + ": " + err;
        } else {
            return "unknown clip field '" + key + "'";
        }
    }
    if (c.name.empty()) return "'name' is missing";
    float end = 0.0f;
    for (const AnimationTrack& t : c.tracks) end = std::max(end, t.endTime());
    // Tracks ending at 0.5 s and 1.25 s give a length of 1.25 when none is written. A written 1.0
    // is refused because it would cut off the last key, and a written 2.0 holds the final values
    // for 0.75 s more.
    if (!hasLength) c.length = end;
    else if (end > c.length)
        return "a key at " + nlohmann::json(end).dump() + " s is past the 'length' of " + nlohmann::json(c.length).dump() + " s";
    // AnimationState wraps a looping time with fmod by the length, which gives NaN for a length of
    // 0.
    if (c.wrap == WrapMode::Loop && c.length <= 0.0f) return "a looping clip needs a 'length' above 0";
    out = std::move(c);
    return {};
}

}  // namespace sky
