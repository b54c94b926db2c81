/*
 * Keeps the clock and blend weight of one clip. Start or SetTime places the time, FadeTo sets
 * where the weight is heading, and Advance moves both by a frame's dt. Retire goes after sampling,
 * so that the final pose and weight are applied before the clip is let go.
 */
#include "anim/AnimationState.h"

#include <algorithm>
#include <cmath>

namespace sky {

void AnimationState::SetTime(float seconds) {
    float len = clip_->length;
    if (clip_->wrap == WrapMode::Loop) {
        time_ = std::fmod(seconds, len);
        // fmod keeps the sign of its input: -0.25 s in a 2 s loop stays -0.25, which becomes 1.75.
        if (time_ < 0.0f) time_ += len;
    } else {
        time_ = std::clamp(seconds, 0.0f, len);
    }
    finished_ = false;
}

float AnimationState::normalizedTime() const {
    return clip_->length > 0.0f ? time_ / clip_->length : (finished_ ? 1.0f : 0.0f);
}

void AnimationState::Start() {
    enabled_ = true;
    finished_ = false;
    time_ = speed_ < 0.0f ? clip_->length : 0.0f;
}

void AnimationState::Stop() {
    enabled_ = false;
    finished_ = false;
    time_ = 0.0f;
    weight_ = targetWeight_ = fadeRate_ = 0.0f;
}

void AnimationState::FadeTo(float target, float seconds) {
    targetWeight_ = target;
    if (seconds <= 0.0f) {
        weight_ = target;
        fadeRate_ = 0.0f;
    } else {
        // The rate is for a full change of weight from 0 to 1, so a fade from 0.5 to 0 over 2 s is
        // done after 1 s.
        fadeRate_ = 1.0f / seconds;
    }
}

void AnimationState::Advance(float dt) {
    if (!finished_) {
        float t = time_ + dt * speed_;
        float len = clip_->length;
        if (clip_->wrap == WrapMode::Loop) {
            time_ = std::fmod(t, len);
            if (time_ < 0.0f) time_ += len;
        } else if (speed_ >= 0.0f && t >= len && (speed_ > 0.0f || len == 0.0f)) {
            // Speed 0 freezes a clip where it is without finishing it, unless its length is 0.
            time_ = len;
            finished_ = true;
        } else if (speed_ < 0.0f && t <= 0.0f) {
            time_ = 0.0f;
            finished_ = true;
        } else {
            time_ = t;
        }
    }
    if (fadeRate_ > 0.0f) {
        float step = fadeRate_ * dt;
        if (std::abs(targetWeight_ - weight_) <= step) {
            weight_ = targetWeight_;
            fadeRate_ = 0.0f;
        } else {
            weight_ += weight_ < targetWeight_ ? step : -step;
        }
    }
}

void AnimationState::Retire() {
    // A clip about to fade in also has weight 0, so the target is tested too.
    if (targetWeight_ <= 0.0f && weight_ <= 0.0f) Stop();
    else if (finished_ && fadeRate_ == 0.0f) enabled_ = false;  // the pose stays where the last key left it
}

}  // namespace sky
