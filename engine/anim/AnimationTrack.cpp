/*
 * Reads animation tracks from JSON and works out their value at a given time. FromJson finds the
 * property first, since it decides how ReadKeys and ReadValue take a value and whether 'part' is
 * allowed. Values of every kind are packed into a vec4, so Sample only has to find the two keys
 * around a time and leave the mixing to Blend. Errors travel up as text, an empty string meaning
 * success, and ReadKeys adds the number of the failing key.
 */
#include "anim/AnimationTrack.h"

#include <algorithm>
#include <cmath>

#include <nlohmann/json.hpp>

#include "core/FieldCodec.h"

namespace sky {

namespace {

const char* kProperties = "position, rotation, scale, color, anchoredPosition, sizeDelta, rectScale, rectRotation, alpha";

bool ParseProperty(const std::string& name, AnimProperty& out) {
    if (name == "position") out = AnimProperty::Position;
    else if (name == "rotation") out = AnimProperty::Rotation;
    else if (name == "scale") out = AnimProperty::Scale;
    else if (name == "color") out = AnimProperty::Color;
    else if (name == "anchoredPosition") out = AnimProperty::AnchoredPosition;
    else if (name == "sizeDelta") out = AnimProperty::SizeDelta;
    else if (name == "rectScale") out = AnimProperty::RectScale;
    else if (name == "rectRotation") out = AnimProperty::RectRotation;
    else if (name == "alpha") out = AnimProperty::Alpha;
    else return false;
    return true;
}

// Components that the property doesn't use are set to 0, and stay 0 when two keys are lerped.
std::string ReadValue(const nlohmann::json& v, AnimProperty property, glm::vec4& out) {
    LoadContext ctx;  // plain values need no references
    switch (property) {
    case AnimProperty::Position:
    case AnimProperty::Scale: {
        glm::vec3 p;
        if (auto err = FieldCodec<glm::vec3>::Read(v, p, ctx).message(); !err.empty()) return err;
        out = glm::vec4(p, 0.0f);
        return {};
    }
    case AnimProperty::Rotation: {
        glm::quat q;
        if (auto err = FieldCodec<glm::quat>::Read(v, q, ctx).message(); !err.empty()) return err;
        out = AnimationTrack::FromQuat(q);
        return {};
    }
    case AnimProperty::Color:
        out = glm::vec4(1.0f);  // [r, g, b] leaves alpha opaque
        return FieldCodec<glm::vec4>::Read(v, out, ctx).message();
    case AnimProperty::AnchoredPosition:
    case AnimProperty::SizeDelta:
    case AnimProperty::RectScale: {
        glm::vec2 p;
        if (auto err = FieldCodec<glm::vec2>::Read(v, p, ctx).message(); !err.empty()) return err;
        out = glm::vec4(p, 0.0f, 0.0f);
        return {};
    }
    case AnimProperty::RectRotation:
    case AnimProperty::Alpha: {
        auto f = codec::ReadFloat(v);
        if (!f) return f.message();
        // Both ends are allowed. The range test is negated as a whole so that NaN, which fails
        // both comparisons, is refused too.
        if (property == AnimProperty::Alpha && !(*f >= 0.0f && *f <= 1.0f)) return "alpha " + v.dump() + " is not from 0 to 1";
        out = glm::vec4(*f, 0.0f, 0.0f, 0.0f);
        return {};
    }
    }
    return "unknown property";
}

// Fills out in place, so an error leaves it partly filled; FromJson passes the keys of a local
// track, which are dropped with it.
std::string ReadKeys(const nlohmann::json& v, AnimProperty property, std::vector<AnimationTrack::Key>& out) {
    if (!v.is_array() || v.empty()) return "'keys': expected a non-empty list of [time, value]";
    out.resize(v.size());
    for (size_t i = 0; i < v.size(); ++i) {
        std::string where = "'keys' item " + std::to_string(i) + ": ";
        const nlohmann::json& k = v[i];
        if (!k.is_array() || k.size() != 2 || !k[0].is_number())
            return where + "expected [time, value], got " + k.dump();
        auto time = codec::ReadFloat(k[0]);
        if (!time || *time < 0.0f) return where + "time " + k[0].dump() + " must be 0 or more";
        const float t = *time;
        // Sample searches the keys by time and needs them in order. The comparison uses the stored
        // floats, so two times that differ in the JSON but round to the same float are refused as
        // well.
        if (i > 0 && t <= out[i - 1].time)
            return where + "time " + k[0].dump() + " is not after the previous key's " + v[i - 1][0].dump();
        out[i].time = t;
        if (auto err = ReadValue(k[1], property, out[i].value); !err.empty()) return where + err;
    }
    return {};
}

}  // namespace

glm::vec4 AnimationTrack::Blend(AnimProperty property, const glm::vec4& a, const glm::vec4& b, float f) {
    // glm's slerp takes the shorter way round, so two keys more than half a turn apart rotate
    // through the smaller angle in the other direction. A RectRotation is mixed as a plain number
    // instead: 0 to 720 degrees at f = 0.5 gives 360.
    if (property == AnimProperty::Rotation) return FromQuat(glm::slerp(ToQuat(a), ToQuat(b), f));
    return glm::mix(a, b, f);
}

glm::vec4 AnimationTrack::Sample(float t) const {
    // These two returns need at least one key. They also cover a track with a single key, which
    // has the same value at every time.
    if (t <= keys.front().time) return keys.front().value;
    if (t >= keys.back().time) return keys.back().value;
    // Finds the first key later than t. As t lies strictly between the first and last key times,
    // both that key and the one before it exist, and the gap between them is above 0. With keys at
    // 0, 1 and 3 s, t = 2 picks those at 1 and 3 and gives f = 0.5; t = 1 picks the same pair with
    // f = 0.
    auto next = std::upper_bound(keys.begin(), keys.end(), t, [](float time, const Key& k) { return time < k.time; });
    auto prev = next - 1;
    float f = (t - prev->time) / (next->time - prev->time);
    return Blend(property, prev->value, next->value, f);
}

std::string AnimationTrack::FromJson(const nlohmann::json& v, AnimationTrack& out) {
    if (!v.is_object()) return "expected a track object, got " + codec::TypeName(v);
    AnimationTrack t;
    auto prop = v.find("property");
    if (prop == v.end()) return "'property' is missing (one of " + std::string(kProperties) + ")";
    if (!prop->is_string() || !ParseProperty(prop->get<std::string>(), t.property))
        return "'property': " + prop->dump() + " is not one of " + kProperties;
    for (auto it = v.begin(); it != v.end(); ++it) {
        const std::string& key = it.key();
        if (key == "property") continue;
        if (key == "path") {
            if (!it->is_string()) return "'path': expected a string, got " + codec::TypeName(*it);
            t.path = it->get<std::string>();
        } else if (key == "part") {
            if (t.property != AnimProperty::Color) return "'part' applies only to a color track";
            auto part = codec::ReadWhole<int>(*it);
            // The JSON type is checked as well as the value, so 2.0 is refused although it is
            // whole.
            if (!it->is_number_integer() || !part || *part < 0) return "'part': expected a part index 0 or more, got " + it->dump();
            t.part = *part;
        } else if (key == "keys") {
            if (auto err = ReadKeys(*it, t.property, t.keys); !err.empty()) return err;
        } else {
            return "unknown track field '" + key + "'";
        }
    }
    // ReadKeys refuses an empty list, so having no keys at this point means that the field was
    // left out.
    if (t.keys.empty()) return "'keys' is missing";
    // The caller's track changes only once everything has been read.
    out = std::move(t);
    return {};
}

}  // namespace sky
