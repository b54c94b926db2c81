#pragma once
#include <vector>

namespace sky {
class GameObject;
}

// The safe zones as a player sees them: a zone lights up (smoke, a radar mark) while something
// on board is bound for it.
class ZoneSight {
public:
    static std::vector<sky::GameObject*> All();
    static std::vector<sky::GameObject*> Lit();
    // The floor and the top of a zone's box where something can be lowered into it: above the
    // ground under the zone's centre.
    struct Span {
        float floor, top;
    };
    static Span Height(const sky::GameObject& zone);
    // The one of these nearest to x, or null.
    static sky::GameObject* Nearest(const std::vector<sky::GameObject*>& zones, float x);
};
