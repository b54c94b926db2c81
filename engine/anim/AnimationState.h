#pragma once
#include <string>

#include "anim/AnimationClip.h"

namespace sky {

// Playback of one clip of an Animation: its time, speed and blend weight.
class AnimationState {
public:
    explicit AnimationState(const AnimationClip& clip) : clip_(&clip) {}

    const AnimationClip& clip() const { return *clip_; }
    const std::string& name() const { return clip_->name; }
    float length() const { return clip_->length; }
    float time() const { return time_; }
    void SetTime(float seconds);
    // 0 at the start, 1 at the end; a looping clip stays below 1.
    float normalizedTime() const;
    void SetNormalizedTime(float t) { SetTime(t * clip_->length); }
    float speed() const { return speed_; }
    void SetSpeed(float speed) { speed_ = speed; }
    float weight() const { return weight_; }

    // Advancing and not yet at the end of a Once clip.
    bool playing() const { return enabled_ && !finished_; }
    // Still sampled: playing, or holding its end while it fades.
    bool enabled() const { return enabled_; }

private:
    friend class Animation;

    void Start();
    void Stop();
    void FadeTo(float target, float seconds);
    void Advance(float dt);
    // After sampling: lets go of a clip that has faded out or has held its end.
    void Retire();

    const AnimationClip* clip_;
    float time_ = 0.0f;
    float speed_ = 1.0f;
    float weight_ = 0.0f;
    float targetWeight_ = 0.0f;
    float fadeRate_ = 0.0f;  // weight per second; 0 when not fading
    bool enabled_ = false;
    bool finished_ = false;
};

}  // namespace sky
