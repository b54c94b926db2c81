#include "ScreenPilot.h"

#include <algorithm>
#include <cctype>

#include "input/Input.h"
#include "ui/Canvas.h"
#include "log/Log.h"

namespace {

constexpr int kSettleFrames = 12;  // a screen still sliding or scrolling in is not read yet
constexpr int kAfterTap = 20;      // frames for a press to take effect before the next look
constexpr int kCarousel = 12;      // more turns than the hangar has helicopters
const char* const kMounts[] = {"Door", "Nose", "WingInner", "WingMiddle", "WingOuter"};

bool AttackMode(const std::string& mode) {
    return mode == "SearchAndDestroy" || mode == "PrecisionStrike" || mode == "CloseAirSupport" || mode == "Convoj" ||
           mode == "Escort" || mode == "AttackSupply";
}

bool Same(const sky::UiRect& a, const sky::UiRect& b) {
    return glm::all(glm::lessThan(glm::abs(a.min - b.min), glm::vec2(0.5f))) &&
           glm::all(glm::lessThan(glm::abs(a.size - b.size), glm::vec2(0.5f)));
}

// The mission number a map item shows, or 0.
int Number(const sky::ScreenView::Control& c) {
    for (const std::string& t : c.texts)
        if (!t.empty() && t.size() < 4 && std::all_of(t.begin(), t.end(), [](unsigned char ch) { return std::isdigit(ch); }))
            return std::stoi(t);
    return 0;
}

}  // namespace

bool ScreenPilot::Settled(const std::vector<Control>& controls) {
    bool same = controls.size() == lastSeen_.size();
    for (size_t i = 0; same && i < controls.size(); ++i)
        same = lastSeen_[i].first == controls[i].screen + "/" + controls[i].name && Same(lastSeen_[i].second, controls[i].rect);
    if (!same) {
        lastSeen_.clear();
        std::string seen;
        for (const Control& c : controls) {
            lastSeen_.emplace_back(c.screen + "/" + c.name, c.rect);
            seen += fmt::format(" {}/{}{}", c.screen, c.name, c.texts.empty() ? std::string() : " \"" + c.texts.front() + "\"");
        }
        sky::log::Debug("Autopilot sees:{}", seen);
        stableFrames_ = 0;
    }
    return ++stableFrames_ >= kSettleFrames;
}

const ScreenPilot::Control* ScreenPilot::Find(const std::vector<Control>& controls, const std::string& screen,
                                              std::initializer_list<const char*> names) const {
    for (const char* name : names)
        for (const Control& c : controls)
            if (c.screen == screen && c.name == name) return &c;
    return nullptr;
}

void ScreenPilot::Tap(const Control& c, std::string why) {
    phase_ = c.screen + ": " + why;
    sky::log::Info("Autopilot: {} ({} at {:.0f}, {:.0f})", phase_, c.name, c.point.x, c.point.y);
    if (!touch_) sky::Input::MouseMove(c.point);
    sky::Input::TouchDown(0, c.point);
    held_ = c.point;
}

bool ScreenPilot::Playable(int mission) const {
    auto seen = map_.find(mission);
    return seen != map_.end() && seen->second != Item::Soon && !played_.contains(mission) && !refused_.contains(mission);
}

bool ScreenPilot::Outfit(const std::vector<Control>& controls) {
    const std::string screen = "StartGameGUI";
    if (!pickerFor_.empty()) {
        // The picker lists its cards top down; a fitted mount shows its way to take the gun off.
        const bool fitted = Find(controls, screen, {"UnEquipButton"}) != nullptr;
        const Control* take = nullptr;
        for (const char* kind : {"FreeEquipButton", "InstantUnlockButton"}) {
            for (const Control& c : controls)
                if (c.screen == screen && c.name == kind && (!take || c.rect.min.y > take->rect.min.y)) take = &c;
            if (take) break;
        }
        if (!fitted && take && pickerTaps_ == 0) {
            ++pickerTaps_;
            Tap(*take, "fit the " + pickerFor_ + " mount");
            return true;
        }
        if (const Control* close = Find(controls, screen, {"Close", "btn_close"})) {
            Tap(*close, "done with the " + pickerFor_ + " mount");
            pickerFor_.clear();
            return true;
        }
        pickerFor_.clear();  // fitting closed the picker
    }
    for (const char* mount : kMounts) {
        const Control* c = Find(controls, screen, {mount});
        if (!c || mountsSeen_.contains(mount) || !c->Shows("Preview/weapon_taptoselect")) continue;
        mountsSeen_.insert(mount);
        pickerFor_ = mount;
        pickerTaps_ = 0;
        Tap(*c, "choose a gun for the " + std::string(mount) + " mount");
        return true;
    }
    if (!extraBought_ && AttackMode(mode_)) {
        for (const Control& c : controls)
            if (c.screen == screen && c.Shows("Multiplier")) {
                extraBought_ = true;
                Tap(c, "buy extra ammunition");
                return true;
            }
    }
    return false;
}

bool ScreenPilot::OnMap(const std::vector<Control>& controls) {
    if (picked_) refused_.insert(chosen_);  // the map is back without a briefing: it said why not
    picked_ = false;
    if (leaving_) {
        if (const Control* back = Find(controls, "SelectMissionGUI", {"Back", "btn_back"})) {
            Tap(*back, "done playing");
            return true;
        }
        return false;
    }
    // Items half out of the view are not read: what marks them may be the half not shown.
    glm::vec2 whole(0.0f);
    for (const Control& c : controls)
        if (c.screen == "SelectMissionGUI" && Number(c) > 0) whole = glm::max(whole, c.rect.size);
    int best = 0;
    const Control* pick = nullptr;
    for (const Control& c : controls) {
        if (c.screen != "SelectMissionGUI") continue;
        const int n = Number(c);
        if (n == 0 || glm::any(glm::lessThan(c.rect.size, whole - glm::vec2(1.0f)))) continue;
        const Item state = c.Shows("soon") ? Item::Soon : c.Shows("locked") ? Item::Locked : Item::Open;
        map_[n] = state;
        if (state == Item::Open && !played_.contains(n) && !refused_.contains(n) && n > best) {
            best = n;
            pick = &c;
        }
    }
    if (pick) {
        chosen_ = best;
        picked_ = true;
        Tap(*pick, "mission " + std::to_string(best));
        return true;
    }
    leaving_ = true;
    if (const Control* back = Find(controls, "SelectMissionGUI", {"Back", "btn_back"})) {
        Tap(*back, "nothing left to play");
        return true;
    }
    return false;
}

bool ScreenPilot::Ended() {
    if (stopAfter_ > 0 && ++ended_ >= stopAfter_) leaving_ = true;
    return leaving_;
}

bool ScreenPilot::OnDialog(const std::vector<Control>& controls) {
    const Control* yes = Find(controls, "DialogGUI", {"Yes"});
    const Control* no = Find(controls, "DialogGUI", {"No"});
    const Expect expected = expect_;
    expect_ = Expect::Nothing;
    if (expected == Expect::QuitQuestion && yes) {
        Tap(*yes, "quit");
        return true;
    }
    // A start warning's second answer starts the mission anyway.
    if (expected == Expect::StartWarning && yes && no) {
        Tap(*no, "start anyway");
        return true;
    }
    if (const Control* back = no ? no : yes) {
        Tap(*back, "back");
        return true;
    }
    return false;
}

bool ScreenPilot::Act(const std::vector<Control>& controls, bool helicopter) {
    const std::string& front = controls.front().screen;
    if (front == "DialogGUI") return OnDialog(controls);
    expect_ = Expect::Nothing;
    if (front != "StartGameGUI") {
        hangarSteps_ = 0;
        mountsSeen_.clear();
        pickerFor_.clear();
        extraBought_ = false;
    }
    if (front == "MainMenuGUI") {
        if (leaving_) {
            if (const Control* quit = Find(controls, front, {"Quit", "btn_quit"})) {
                expect_ = Expect::QuitQuestion;
                Tap(*quit, "quit");
                return true;
            }
            return false;
        }
        if (const Control* start = Find(controls, front, {"Start", "btn_start"})) {
            chosen_ = 1;  // a new player's Start opens the first briefing; otherwise the map comes first
            Tap(*start, "start");
            return true;
        }
        return false;
    }
    if (front == "SelectMissionGUI") return OnMap(controls);
    if (front == "MissionDetailsGUI") {
        picked_ = false;
        const Control* start = Find(controls, front, {"Start", "btn_start"});
        if (played_.contains(chosen_)) {
            // The main menu's Start opened a mission already played: nothing new this way.
            leaving_ = true;
            if (const Control* back = Find(controls, front, {"Back", "btn_back"})) {
                Tap(*back, "mission " + std::to_string(chosen_) + " played already");
                return true;
            }
            return false;
        }
        if (start && (!map_.contains(chosen_) || map_[chosen_] != Item::Soon)) {
            mission_ = chosen_;
            played_.insert(mission_);
            Tap(*start, "start mission " + std::to_string(mission_));
            return true;
        }
        map_[chosen_] = Item::Soon;  // no way to start it
        if (const Control* back = Find(controls, front, {"Back", "btn_back"})) {
            Tap(*back, "cannot start mission " + std::to_string(chosen_));
            return true;
        }
        return false;
    }
    if (front == "StartGameGUI") {
        // The start scene shows the hangar behind its title, with nothing on the pad to fly.
        if (!helicopter) return false;
        if (Outfit(controls)) return true;
        if (const Control* play = Find(controls, front, {"btn_start", "Start", "Play"})) {
            expect_ = Expect::StartWarning;
            hangarSteps_ = 0;
            Tap(*play, "play");
            return true;
        }
        // A picker open over the hangar hides its play: close it first.
        if (const Control* close = Find(controls, front, {"Close", "btn_close"})) {
            Tap(*close, "close the picker");
            return true;
        }
        // No play for a helicopter not owned. One that costs nothing a player simply takes;
        // otherwise they turn the carousel to one they own.
        for (const Control& c : controls)
            if (c.screen == front && std::find(c.texts.begin(), c.texts.end(), "0") != c.texts.end()) {
                Tap(c, "take the free helicopter");
                return true;
            }
        const Control* next = Find(controls, front, {"Next", "btn_next"});
        if (next && hangarSteps_ < kCarousel) {
            ++hangarSteps_;
            Tap(*next, "next helicopter");
            return true;
        }
        if (const Control* back = Find(controls, front, {"Back", "btn_back"})) {
            hangarSteps_ = 0;
            Tap(*back, "no helicopter to fly");
            return true;
        }
        return false;
    }
    if (front == "MissionCompletedGUI") {
        const Control* next = Find(controls, front, {"btn_next", "Next"});
        if (next && !Ended() && Playable(mission_ + 1)) {
            mission_ += 1;
            played_.insert(mission_);
            Tap(*next, "next mission " + std::to_string(mission_));
            return true;
        }
        if (const Control* menu = Find(controls, front, {"btn_menu", "Menu"})) {
            Tap(*menu, "menu");
            return true;
        }
        return false;
    }
    if (front == "MissionFailedGUI") {
        const Control* restart = Find(controls, front, {"btn_restart", "Restart"});
        if (restart && restarts_[mission_]++ < 1) {
            Tap(*restart, "restart");
            return true;
        }
        Ended();
        if (const Control* menu = Find(controls, front, {"btn_menu", "Menu"})) {
            Tap(*menu, "menu");
            return true;
        }
        return false;
    }
    if (front == "PauseGUI") {
        if (const Control* menu = givingUp_ ? Find(controls, front, {"Menu", "btn_menu"}) : nullptr) {
            givingUp_ = false;
            Ended();
            Tap(*menu, "give up mission " + std::to_string(mission_));
            return true;
        }
        if (const Control* resume = Find(controls, front, {"btn_resume", "Resume"})) {
            Tap(*resume, "resume");
            return true;
        }
        return false;
    }
    // A screen it does not know: the way back, when it has one.
    if (const Control* back = Find(controls, front, {"Back", "btn_back", "No", "Close", "btn_close", "OK"})) {
        Tap(*back, "back");
        return true;
    }
    return false;
}

bool ScreenPilot::Drive(bool helicopter) {
    const glm::vec2 screen(static_cast<float>(sky::Input::screenWidth()), static_cast<float>(sky::Input::screenHeight()));
    std::vector<Control> controls = sky::ScreenView::Controls(screen);
    // The HUD stays up during play; its pause button is only for giving up.
    std::optional<Control> pause;
    for (const Control& c : controls)
        if (c.screen == "HUD" && (c.name == "Pause" || c.name == "btn_pause")) pause = c;
    const bool inPlay = std::erase_if(controls, [](const Control& c) { return c.screen == "HUD"; }) > 0;
    if (held_) {
        if (!touch_) sky::Input::MouseMove(*held_);
        sky::Input::TouchUp(0, *held_);
        held_.reset();
        coolDown_ = kAfterTap;
        stableFrames_ = 0;
        return true;
    }
    // In play only the screens that stop it take over; anything else shown over the HUD
    // (a badge, a hint) is flown past.
    static const std::set<std::string> kStopsPlay{"DialogGUI", "MissionCompletedGUI", "MissionFailedGUI", "PauseGUI", "StartGameGUI"};
    if (givingUp_ && pause && (controls.empty() || !kStopsPlay.contains(controls.front().screen))) {
        if (coolDown_ > 0) {
            --coolDown_;
            return true;
        }
        Tap(*pause, "pause");
        return true;
    }
    if (controls.empty() || (inPlay && !kStopsPlay.contains(controls.front().screen))) {
        lastSeen_.clear();
        stableFrames_ = 0;
        // Fly only in play, where the HUD shows (or where nothing lays screens out): a finger
        // held through a loading screen would land on the next screen's controls.
        const std::vector<sky::Canvas*> canvases = sky::Canvas::Sorted();
        if (inPlay || std::all_of(canvases.begin(), canvases.end(), [](const sky::Canvas* c) { return c->nodes().empty(); }))
            return false;
        phase_ = "waiting";
        return true;
    }
    if (coolDown_ > 0) {
        --coolDown_;
        return true;
    }
    if (!Settled(controls)) return true;
    if (!Act(controls, helicopter)) phase_ = controls.front().screen + ": waiting";
    return true;
}
