#pragma once
#include <initializer_list>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include <glm/glm.hpp>

#include "ui/ScreenView.h"

// Goes through the screens the way a player does: it reads what the screens show (ScreenView)
// and taps or clicks a control, through the same input a player gives. It keeps its own notes
// of what it has seen and played; it never calls screen code or reads game state.
class ScreenPilot {
public:
    explicit ScreenPilot(bool touch) : touch_(touch) {}
    // Decides this frame's input on the screens. False when no screen asks for anything, so
    // play (or a wait) has the frame. helicopter: the player's helicopter stands in the scene.
    bool Drive(bool helicopter);
    const std::string& phase() const { return phase_; }
    // Leave the mission being played: its pause screen, then the menu.
    void GiveUp() { givingUp_ = true; }
    // The kind of mission whose hangar may show next ("SearchAndDestroy", ...), as its briefing said.
    void SetMode(std::string mode) { mode_ = std::move(mode); }
    // After this many missions have ended (won, lost for good or given up), back to the main
    // menu and quit; 0 plays on while anything is left.
    void StopAfter(int missions) { stopAfter_ = missions; }

private:
    using Control = sky::ScreenView::Control;
    enum class Expect { Nothing, QuitQuestion, StartWarning };
    // A mission as the map last showed it.
    enum class Item { Locked, Open, Soon };

    bool Settled(const std::vector<Control>& controls);
    const Control* Find(const std::vector<Control>& controls, const std::string& screen,
                        std::initializer_list<const char*> names) const;
    void Tap(const Control& c, std::string why);
    bool Act(const std::vector<Control>& controls, bool helicopter);
    bool OnMap(const std::vector<Control>& controls);
    bool OnDialog(const std::vector<Control>& controls);
    bool Playable(int mission) const;
    // Before play: fit an empty mount with a gun the player has or may take, and buy the
    // mission's extra ammunition for a fight. False when there is nothing more to do.
    bool Outfit(const std::vector<Control>& controls);
    // A mission's end screen is being left (not restarted): true when that was the last one to play.
    bool Ended();

    bool touch_;
    std::optional<glm::vec2> held_;  // where this pilot's finger or mouse button is down
    int coolDown_ = 0;
    int stableFrames_ = 0;
    std::vector<std::pair<std::string, sky::UiRect>> lastSeen_;
    std::string phase_ = "waiting";

    Expect expect_ = Expect::Nothing;
    bool givingUp_ = false;
    bool leaving_ = false;      // nothing left to play: back to the main menu and quit
    int chosen_ = 0;            // the mission picked on the map, for the briefing it opens
    bool picked_ = false;       // a map item was tapped and no briefing has shown since
    std::set<int> refused_;     // tapped on the map, but no briefing came of it
    int mission_ = 0;           // the mission being played, 0 when not known
    std::set<int> played_;
    std::map<int, Item> map_;
    std::map<int, int> restarts_;
    int stopAfter_ = 0;
    int ended_ = 0;
    int hangarSteps_ = 0;  // carousel turns since the hangar last offered play
    std::string mode_;
    std::set<std::string> mountsSeen_;  // mounts whose picker was opened in this hangar
    std::string pickerFor_;             // the mount whose picker is open
    int pickerTaps_ = 0;                // offers tapped in that picker
    bool extraBought_ = false;
};
