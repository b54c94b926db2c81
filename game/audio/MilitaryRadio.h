#pragma once

namespace sky {

// Military radio chatter, one of ten lines of the radio event.
class MilitaryRadio {
public:
    enum class eType : int { none = 0, radio_1, radio_2, radio_3, radio_4, radio_5, radio_6, radio_7, radio_8, radio_9, radio_10 };

    // Nothing for none, or while there is no SoundManager.
    static void PlayMilitaryRadio(eType type);
    // The radio event's "RadioEvent" value of a line: 5, 15, ... 95; 0 for none.
    static float RadioParameter(eType type);
};

}  // namespace sky
