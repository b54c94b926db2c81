#pragma once
#include <string>
#include <string_view>
#include <vector>

#include <glm/glm.hpp>

#include "anim/AnimationClip.h"
#include "anim/AnimationState.h"
#include "core/Component.h"
#include "core/Ref.h"

namespace sky {

class GameObject;
class MeshRenderer;

// Plays keyframed clips on its object and its descendants: transforms, part colours of
// mesh renderers, and UI values (rect placement, graphic tints, group alpha). Time advances
// with scaled frame time, times each clip's speed; with unscaledTime it ignores the time
// scale, so menus animate while the game is paused.
class Animation : public Component {
public:
    std::string clip;  // the default clip
    bool playAutomatically = true;
    bool unscaledTime = false;

    const std::vector<AnimationClip>& clips() const { return clips_; }
    const AnimationClip* FindClip(std::string_view name) const;
    // Replaces every clip; playback stops.
    void SetClips(std::vector<AnimationClip> clips);
    void AddClip(AnimationClip clip);
    // Resolves every track's path below this object. "" or the error naming clip and track.
    std::string Bind();

    // Starts a clip at full weight and stops the others. A clip already playing goes on.
    bool Play(std::string_view name);
    bool Play() { return Play(clip); }
    // Plays the clip from a point of it, 0 its start and 1 its end, even when already playing.
    bool Play(std::string_view name, float normalizedTime);
    // Fades the clip in and every other clip out over the given seconds.
    bool CrossFade(std::string_view name, float fadeSeconds);
    void Stop();
    void Stop(std::string_view name);
    bool IsPlaying(std::string_view name) const;
    bool isPlaying() const;

    void SetSpeed(std::string_view name, float speed);
    void SetSpeed(float speed);  // every clip
    float Speed(std::string_view name) const;
    float NormalizedTime(std::string_view name) const;
    void SetNormalizedTime(std::string_view name, float t);
    float Length(std::string_view name) const;
    AnimationState* State(std::string_view name);
    const AnimationState* State(std::string_view name) const;

    // Applies the pose of the current times without advancing them.
    void Sample();

    void OnEnable() override;
    void OnFrame() override;

private:
    // One animated value; tracks of several clips that move the same value share it.
    struct Channel {
        Ref<GameObject> object;
        Ref<MeshRenderer> renderer;  // colour channels of a mesh
        Ref<Component> ui;           // the RectTransform, UiGraphic or CanvasGroup of a UI channel
        AnimProperty property = AnimProperty::Position;
        int part = 0;
        glm::vec4 blended{0.0f};
        float weight = 0.0f;
    };

    AnimationState* Require(std::string_view name, const char* action);
    bool EnsureBound();
    bool Read(const Channel& ch, glm::vec4& out) const;
    void Write(Channel& ch, const glm::vec4& v) const;

    std::vector<AnimationClip> clips_;
    std::vector<AnimationState> states_;  // one per clip, same order
    std::vector<Channel> channels_;
    std::vector<std::vector<int>> trackChannels_;  // per clip, per track
    bool bound_ = false;
    bool bindFailed_ = false;
};

}  // namespace sky
