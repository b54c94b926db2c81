/*
 * Plays keyframe clips on a game object and its descendants, blending clips that run together.
 * Clips and their states share an index. Bind turns each track into a channel, one per animated
 * property of one target, and tracks for the same property share it. Play and CrossFade set the
 * states' weights, and OnFrame then advances the states, samples them into the channels, writes
 * the results to the targets and retires states. Binding happens on the first play after the clips
 * change, so the target objects must exist by then.
 */
#include "anim/Animation.h"

#include "core/GameObject.h"
#include "core/Time.h"
#include "log/Log.h"
#include "render/scene/MeshRenderer.h"
#include "ui/CanvasGroup.h"
#include "ui/RectTransform.h"
#include "ui/UiGraphic.h"

namespace sky {

namespace {

// Names just the UI properties that need their own component. Bind also uses the empty result as a
// test: a rect property without a name here would get no RectTransform lookup, and Read would then
// reject its channel.
const char* PropertyName(AnimProperty p) {
    switch (p) {
    case AnimProperty::AnchoredPosition: return "anchoredPosition";
    case AnimProperty::SizeDelta: return "sizeDelta";
    case AnimProperty::RectScale: return "rectScale";
    case AnimProperty::RectRotation: return "rectRotation";
    case AnimProperty::Alpha: return "alpha";
    default: return "";
    }
}

}  // namespace

// The first clip of that name wins. The pointer goes into clips_, so it is good only until
// SetClips or AddClip replaces the list.
const AnimationClip* Animation::FindClip(std::string_view name) const {
    for (const AnimationClip& c : clips_)
        if (c.name == name) return &c;
    return nullptr;
}

// Rebuilds the states in clip order, because Sample pairs states_[c] with clips_[c]. Everything
// that was playing is dropped, pointers from State become invalid, and the cleared flags make the
// next play bind again, even after an earlier failure.
void Animation::SetClips(std::vector<AnimationClip> clips) {
    clips_ = std::move(clips);
    states_.clear();
    for (const AnimationClip& c : clips_) states_.emplace_back(c);
    channels_.clear();
    trackChannels_.clear();
    bound_ = bindFailed_ = false;
}

// Goes through SetClips with an extended copy, so adding a clip also ends whatever is playing.
void Animation::AddClip(AnimationClip clip) {
    std::vector<AnimationClip> all = clips_;
    all.push_back(std::move(clip));
    SetClips(std::move(all));
}

// Resolves every track to a channel and returns the first problem as text, or an empty string on
// success. If two clips each have one position track for the same object, there is one channel and
// trackChannels_ is {{0}, {0}}, which is what lets Sample blend them. The bound flag is set only
// after the last track has resolved.
std::string Animation::Bind() {
    channels_.clear();
    trackChannels_.assign(clips_.size(), {});
    for (size_t c = 0; c < clips_.size(); ++c) {
        const AnimationClip& clip = clips_[c];
        for (size_t t = 0; t < clip.tracks.size(); ++t) {
            const AnimationTrack& track = clip.tracks[t];
            std::string where = "clip " + std::to_string(c) + " '" + clip.name + "': track " + std::to_string(t) + ": ";
            if (track.keys.empty()) return where + "has no keys";
            GameObject* target = gameObject().Find(track.path);
            if (!target) return where + "'path': '" + track.path + "' resolves to nothing below '" + gameObject().name() + "'";
            MeshRenderer* renderer = nullptr;
            Component* ui = nullptr;
            // A colour track prefers a MeshRenderer and falls back to a UI graphic. A graphic has
            // a single colour, so there only part 0 makes sense.
            if (track.property == AnimProperty::Color) {
                renderer = target->GetComponent<MeshRenderer>();
                if (!renderer) {
                    ui = target->GetComponent<UiGraphic>();
                    if (!ui) return where + "'path': '" + track.path + "' has no MeshRenderer or UI graphic for a color track";
                    if (track.part != 0) return where + "'part' applies only to a MeshRenderer's colour";
                } else if (track.part >= static_cast<int>(renderer->parts.size())) {
                    return where + "'part': " + std::to_string(track.part) + " is out of range (the renderer has " +
                           std::to_string(renderer->parts.size()) + " parts)";
                }
            } else if (track.property == AnimProperty::Alpha) {
                ui = target->GetComponent<CanvasGroup>();
                if (!ui) return where + "'path': '" + track.path + "' has no CanvasGroup for an alpha track";
            } else if (*PropertyName(track.property)) {
                ui = target->GetComponent<RectTransform>();
                if (!ui)
                    return where + "'path': '" + track.path + "' has no RectTransform for its " + PropertyName(track.property) + " track";
            }
            // A channel is the same only if object, property and part all match. New ones are
            // added only when none matches, so the search can find at most one.
            int index = -1;
            for (size_t i = 0; i < channels_.size(); ++i) {
                const Channel& ch = channels_[i];
                if (ch.object.get() == target && ch.property == track.property && ch.part == track.part) index = static_cast<int>(i);
            }
            if (index < 0) {
                index = static_cast<int>(channels_.size());
                channels_.push_back({Ref<GameObject>(target), Ref<MeshRenderer>(renderer), Ref<Component>(ui), track.property, track.part});
            }
            // One index is pushed per track, in track order, so trackChannels_[c][t] belongs to
            // clips_[c].tracks[t].
            trackChannels_[c].push_back(index);
        }
    }
    bound_ = true;
    bindFailed_ = false;
    return {};
}

// Binds on first use. A failure is remembered, so a broken clip logs one error instead of one per
// play attempt, and plays are refused until SetClips clears the flag.
bool Animation::EnsureBound() {
    if (bound_) return true;
    if (bindFailed_) return false;
    if (std::string err = Bind(); !err.empty()) {
        log::Error("Animation on '{}': {}", gameObject().path(), err);
        bindFailed_ = true;
        return false;
    }
    return true;
}

AnimationState* Animation::State(std::string_view name) {
    for (AnimationState& s : states_)
        if (s.name() == name) return &s;
    return nullptr;
}

const AnimationState* Animation::State(std::string_view name) const {
    // The other overload only searches and changes nothing, so the cast just saves a second copy
    // of the loop.
    return const_cast<Animation*>(this)->State(name);
}

// The lookup for calls that are meant to act on a clip: a missing name is logged with the action
// that failed. Plain queries use State and stay silent.
AnimationState* Animation::Require(std::string_view name, const char* action) {
    AnimationState* s = State(name);
    if (!s) log::Warn("Animation on '{}': cannot {} '{}', there is no clip of that name", gameObject().path(), action, name);
    return s;
}

// Stops every other clip and asks for full weight with no fade. A target that is already playing
// is not started again, so repeated calls do not rewind it. Returns false if the name is unknown
// or binding failed, and in that case the other clips carry on.
bool Animation::Play(std::string_view name) {
    AnimationState* target = Require(name, "play");
    if (!target || !EnsureBound()) return false;
    for (AnimationState& s : states_)
        if (&s != target) s.Stop();
    if (!target->playing()) target->Start();
    target->FadeTo(1.0f, 0.0f);
    return true;
}

bool Animation::Play(std::string_view name, float normalizedTime) {
    if (!Play(name)) return false;
    // State cannot return null here, because Play succeeds only if the clip was found.
    State(name)->SetNormalizedTime(normalizedTime);
    return true;
}

// Fades the enabled clips out while the target fades in over the same time. A zero or negative
// time becomes a plain Play, which stops the others at once.
bool Animation::CrossFade(std::string_view name, float fadeSeconds) {
    if (fadeSeconds <= 0.0f) return Play(name);
    AnimationState* target = Require(name, "cross-fade to");
    if (!target || !EnsureBound()) return false;
    for (AnimationState& s : states_)
        if (&s != target && s.enabled()) s.FadeTo(0.0f, fadeSeconds);
    // A clip still fading out turns round from where it is.
    if (!target->playing()) target->Start();
    target->FadeTo(1.0f, fadeSeconds);
    return true;
}

void Animation::Stop() {
    for (AnimationState& s : states_) s.Stop();
}

void Animation::Stop(std::string_view name) {
    if (AnimationState* s = State(name)) s->Stop();
}

bool Animation::IsPlaying(std::string_view name) const {
    const AnimationState* s = State(name);
    return s && s->playing();
}

bool Animation::isPlaying() const {
    for (const AnimationState& s : states_)
        if (s.playing()) return true;
    return false;
}

void Animation::SetSpeed(std::string_view name, float speed) {
    if (AnimationState* s = Require(name, "set the speed of")) s->SetSpeed(speed);
}

void Animation::SetSpeed(float speed) {
    for (AnimationState& s : states_) s.SetSpeed(speed);
}

// An unknown name gives 0 without a warning, and so do NormalizedTime and Length. A caller that
// needs to tell that from a real 0 has to check State.
float Animation::Speed(std::string_view name) const {
    const AnimationState* s = State(name);
    return s ? s->speed() : 0.0f;
}

float Animation::NormalizedTime(std::string_view name) const {
    const AnimationState* s = State(name);
    return s ? s->normalizedTime() : 0.0f;
}

void Animation::SetNormalizedTime(std::string_view name, float t) {
    if (AnimationState* s = Require(name, "set the time of")) s->SetNormalizedTime(t);
}

float Animation::Length(std::string_view name) const {
    const AnimationState* s = State(name);
    return s ? s->length() : 0.0f;
}

// Gets the target's present value as a vec4, with smaller values in the first components and zeros
// after them. Returns false when the target is gone, which is how Sample knows to skip the write.
bool Animation::Read(const Channel& ch, glm::vec4& out) const {
    // Tests the stored id, not the pointer: a UI channel whose component was destroyed still has
    // its id, so it ends here instead of being handled as a mesh or object channel.
    if (ch.ui.id() != ObjectId{}) {
        Component* c = ch.ui.get();
        if (!c) return false;
        switch (ch.property) {
        case AnimProperty::Color: out = static_cast<UiGraphic*>(c)->color; break;
        case AnimProperty::Alpha: out = glm::vec4(static_cast<CanvasGroup*>(c)->alpha, 0, 0, 0); break;
        case AnimProperty::AnchoredPosition: out = glm::vec4(static_cast<RectTransform*>(c)->anchoredPosition, 0, 0); break;
        case AnimProperty::SizeDelta: out = glm::vec4(static_cast<RectTransform*>(c)->sizeDelta, 0, 0); break;
        case AnimProperty::RectScale: out = glm::vec4(static_cast<RectTransform*>(c)->scale, 0, 0); break;
        case AnimProperty::RectRotation: out = glm::vec4(static_cast<RectTransform*>(c)->rotation, 0, 0, 0); break;
        default: return false;
        }
        return true;
    }
    if (ch.property == AnimProperty::Color) {
        MeshRenderer* r = ch.renderer.get();
        // Checked again although Bind did so, because the renderer's part list may have become
        // shorter since.
        if (!r || ch.part >= static_cast<int>(r->parts.size())) return false;
        out = r->parts[ch.part].color;
        return true;
    }
    GameObject* o = ch.object.get();
    if (!o) return false;
    switch (ch.property) {
    case AnimProperty::Position: out = glm::vec4(o->localPosition(), 0.0f); break;
    case AnimProperty::Rotation: out = AnimationTrack::FromQuat(o->localRotation()); break;
    case AnimProperty::Scale: out = glm::vec4(o->localScale(), 0.0f); break;
    default: return false;
    }
    return true;
}

// Only after a Read of the same channel succeeded, so the target is there.
void Animation::Write(Channel& ch, const glm::vec4& v) const {
    Component* c = ch.ui.get();
    switch (ch.property) {
    case AnimProperty::Position: ch.object->SetLocalPosition(glm::vec3(v)); break;
    // Blending can leave a quaternion that is not of unit length, so it is normalised before it
    // becomes a rotation.
    case AnimProperty::Rotation: ch.object->SetLocalRotation(glm::normalize(AnimationTrack::ToQuat(v))); break;
    case AnimProperty::Scale: ch.object->SetLocalScale(glm::vec3(v)); break;
    case AnimProperty::Color:
        if (c) static_cast<UiGraphic*>(c)->color = v;
        else ch.renderer->parts[ch.part].color = v;
        break;
    case AnimProperty::AnchoredPosition: static_cast<RectTransform*>(c)->anchoredPosition = glm::vec2(v); break;
    case AnimProperty::SizeDelta: static_cast<RectTransform*>(c)->sizeDelta = glm::vec2(v); break;
    case AnimProperty::RectScale: static_cast<RectTransform*>(c)->scale = glm::vec2(v); break;
    case AnimProperty::RectRotation: static_cast<RectTransform*>(c)->rotation = v.x; break;
    case AnimProperty::Alpha: static_cast<CanvasGroup*>(c)->alpha = v.x; break;
    }
}

// Works in two passes: first each active clip adds its value to its channels, then each channel
// that got any weight is written once. This way clips that share a target are mixed instead of the
// last one overwriting the rest.
void Animation::Sample() {
    if (!bound_) return;
    for (size_t c = 0; c < states_.size(); ++c) {
        const AnimationState& s = states_[c];
        // Skipping zero weights also protects the mixing below, where a channel weight of 0 means
        // that nothing has been added yet.
        if (!s.enabled() || s.weight() <= 0.0f) continue;
        const std::vector<AnimationTrack>& tracks = clips_[c].tracks;
        for (size_t t = 0; t < tracks.size(); ++t) {
            Channel& ch = channels_[trackChannels_[c][t]];
            glm::vec4 v = tracks[t].Sample(s.time());
            float w = s.weight();
            // Keeps a running weighted average. With linear blending, values 0, 3 and 8 at weights
            // 0.5, 0.25 and 0.25 give 0, then 1 (factor 0.25 / 0.75), then 2.75 (factor 0.25 / 1),
            // the same as the full weighted sum.
            ch.blended = ch.weight == 0.0f ? v : AnimationTrack::Blend(ch.property, ch.blended, v, w / (ch.weight + w));
            ch.weight += w;
        }
    }
    for (Channel& ch : channels_) {
        if (ch.weight <= 0.0f) continue;
        glm::vec4 current;
        // Below full weight the clips pull the value from wherever it is, so a fade starts without a jump.
        if (Read(ch, current)) Write(ch, ch.weight >= 1.0f ? ch.blended : AnimationTrack::Blend(ch.property, current, ch.blended, ch.weight));
        // Cleared for the next call even if the target could not be read, since leftover weight
        // would mix this frame's value into the next one.
        ch.weight = 0.0f;
    }
}

void Animation::OnEnable() {
    if (playAutomatically && !clip.empty()) Play(clip);
}

void Animation::OnFrame() {
    bool anyEnabled = false;
    for (const AnimationState& s : states_) anyEnabled |= s.enabled();
    // With nothing enabled the targets are left alone, so other code can move them without the
    // animation setting them back.
    if (!anyEnabled) return;
    // The unscaled clock lets an animation run on at normal speed while the game's time scale is
    // changed.
    float dt = unscaledTime ? Time::unscaledDeltaTime() : Time::deltaTime();
    for (AnimationState& s : states_)
        if (s.enabled()) s.Advance(dt);
    Sample();
    // Retiring comes after Sample, so a state that is finished this frame still has its last pose
    // written before it drops out.
    for (AnimationState& s : states_)
        if (s.enabled()) s.Retire();
}

}  // namespace sky
