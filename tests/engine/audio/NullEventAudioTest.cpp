/*
 * Checks that the null event audio returns no instance for the paths given, malformed ones
 * included, and that one-shots and updates can still be called on it.
 */
#include <gtest/gtest.h>

#include "audio/NullEventAudio.h"

namespace sky {
namespace {

TEST(NullEventAudio, HandsOutNoInstanceForAnyEvent) {
    NullEventAudio audio;
    EventAudio& events = audio;
    for (const char* path : {"event:/LowPerformance/Alarm_low", "event:/LowPerformance/GUI_low", "event:/", "", "nonsense"}) {
        EXPECT_EQ(events.CreateInstance(path), nullptr) << path;
        events.PlayOneShot(path, {1.0f, 2.0f, 3.0f});
    }
    events.Update();
}

}  // namespace
}  // namespace sky
