/*
 * Keeps one marker for each tracked object and places it every late frame by the object's offset
 * from the helicopter. Add, Remove and SetRelation maintain the list of entries, and each entry
 * ties a world object to its marker, relation and colour. OnLateFrame blinks highlighted markers,
 * fits positions to the radar's shape and collects which sides have wanted objects out of range.
 * UpdateArrow then turns those side bits and colours into the left and right arrows. Both blink
 * timers run on unscaled time.
 */
#include "game/screens/Radar.h"

#include <algorithm>
#include <cmath>

#include "core/Engine.h"
#include "core/GameObject.h"
#include "core/Templates.h"
#include "core/Time.h"
#include "core/TypeRegistry.h"
#include "game/helicopter/Helicopter.h"
#include "game/mission/GameManager.h"
#include "game/rescue/SafeZone.h"
#include "log/Log.h"

namespace sky {

namespace {

// Gives the word used in the error line when a marker cannot be made.
const char* RelationName(eRelation r) {
    switch (r) {
        case eRelation::eR_Enemy: return "enemy";
        case eRelation::eR_Neutral: return "zone";
        case eRelation::eR_Friendly: return "friendly";
        case eRelation::eR_WantedEnemy: return "wanted";
        case eRelation::eR_Protect: return "protect";
    }
    return "unknown";
}

// Outlines keep their own colour, so markers stand out from any background.
void Tint(GameObject& marker, const Color& colour) {
    for (Image* i : marker.GetComponentsInChildren<Image>(true))
        if (i->gameObject().name() != "Outline") i->color = colour;
}

// Finds the first image that Tint would recolour; SetRelation reads a template's own colour from
// it.
const Image* ShapeOf(const GameObject& marker) {
    for (const Image* i : marker.GetComponentsInChildren<Image>(true))
        if (i->gameObject().name() != "Outline") return i;
    return nullptr;
}

}  // namespace

Color Radar::AddColour(const GameObject& object, eRelation relation) {
    switch (relation) {
        case eRelation::eR_Neutral: {
            const SafeZone* zone = object.GetComponent<SafeZone>();
            // A zone that is not a checkpoint is blue. A checkpoint, or a neutral object without a
            // SafeZone, is yellow.
            return zone && !zone->isCheckpoint ? kBlue : kYellow;
        }
        case eRelation::eR_Friendly:
        case eRelation::eR_Protect: return kBlue;
        case eRelation::eR_Enemy:
        case eRelation::eR_WantedEnemy: return kRed;
    }
    return kRed;
}

// Looks at the relation alone, so unlike AddColour it makes every neutral object yellow.
Color Radar::SetRelationColour(eRelation relation) {
    switch (relation) {
        case eRelation::eR_Neutral: return kYellow;
        case eRelation::eR_Friendly:
        case eRelation::eR_Protect: return kBlue;
        case eRelation::eR_Enemy:
        case eRelation::eR_WantedEnemy: return kRed;
    }
    return kRed;
}

const TemplateRef& Radar::TemplateFor(eRelation relation) const {
    switch (relation) {
        case eRelation::eR_Neutral: return p_zone;
        case eRelation::eR_Friendly: return p_friendly;
        case eRelation::eR_WantedEnemy: return p_wanted;
        case eRelation::eR_Protect: return p_protect;
        // Enemies leave the switch and share the fallback below with any value that no case
        // matches.
        case eRelation::eR_Enemy: break;
    }
    return p_enemy;
}

// A null colour leaves the template's own colours in place. Without a template the error is logged
// and null returned, which callers must handle.
GameObject* Radar::MakeMarker(eRelation relation, float scale, const Color* colour) {
    const TemplateRef& ref = TemplateFor(relation);
    GameObject* marker = ref ? Engine::Instance().templates().Instantiate(ref.name, &gameObject()) : nullptr;
    if (!marker) {
        log::Error("Radar '{}': no {} marker template ('{}')", gameObject().name(), RelationName(relation), ref.name);
        return nullptr;
    }
    if (auto* rt = marker->GetComponent<RectTransform>()) {
        rt->scale = glm::vec2(scale);
        // Starts in the middle; OnLateFrame moves the marker to its real place.
        rt->anchoredPosition = glm::vec2(0.0f);
    }
    if (colour) Tint(*marker, *colour);
    return marker;
}

RadarEntity* Radar::FindLive(const GameObject& tracked) {
    for (RadarEntity& e : entities)
        if (e.realObject.get() == &tracked) return &e;
    return nullptr;
}

const RadarEntity* Radar::Find(const GameObject& tracked) const {
    for (const RadarEntity& e : entities)
        if (e.realObject.get() == &tracked) return &e;
    return nullptr;
}

void Radar::Add(GameObject& object, eRelation relation) {
    // Keeps one entry per object. Adding it again with another relation changes nothing;
    // SetRelation is the way to do that.
    if (FindLive(object)) return;
    const Color colour = AddColour(object, relation);
    // New markers are drawn at 1.5 times scale, while those made by SetRelation use 1.0.
    GameObject* marker = MakeMarker(relation, 1.5f, &colour);
    if (!marker) return;
    RadarEntity e;
    e.realObject = Ref<GameObject>(&object);
    e.radar = Ref<GameObject>(marker);
    e.rect = Ref<RectTransform>(marker->GetComponent<RectTransform>());
    e.relation = relation;
    e.colour = colour;
    entities.push_back(std::move(e));
}

void Radar::Remove(GameObject& object) {
    auto it = std::find_if(entities.begin(), entities.end(), [&](const RadarEntity& e) { return e.realObject.get() == &object; });
    if (it == entities.end()) return;
    // The marker must go before the entry is erased, because the entry holds the reference used to
    // find it.
    if (GameObject* m = it->radar.get()) Engine::Instance().Destroy(m);
    entities.erase(it);
}

void Radar::SetRelation(GameObject& object, eRelation relation) {
    RadarEntity* e = FindLive(object);
    if (!e) return;
    // Each relation has its own template, so the marker is replaced and not just recoloured. The
    // entry itself stays, and with it the highlight and blink timer.
    if (GameObject* old = e->radar.get()) Engine::Instance().Destroy(old);
    // A protected object keeps its template's own colour.
    const bool own = relation == eRelation::eR_Protect;
    const Color colour = SetRelationColour(relation);
    GameObject* marker = MakeMarker(relation, 1.0f, own ? nullptr : &colour);
    e->radar = Ref<GameObject>(marker);
    e->rect = Ref<RectTransform>(marker ? marker->GetComponent<RectTransform>() : nullptr);
    e->relation = relation;
    const Image* img = marker ? ShapeOf(*marker) : nullptr;
    // The entry's colour also drives the side arrows, so for a protected object it is read back
    // from the new marker, with blue as the fallback when there is no marker or shape.
    e->colour = own ? (img ? img->color : kBlue) : colour;
}

void Radar::HighLightObject(GameObject& object, bool on) {
    for (RadarEntity& e : entities) {
        if (e.realObject.get() != &object) continue;
        e.highLight = on;
        // Starts a full blink period from now, so the marker does not toggle at once.
        e.timer = 0.0f;
        // A blinking marker may be in its hidden half when the highlight ends, so it is switched
        // back on.
        if (!on)
            if (GameObject* m = e.radar.get()) m->SetActive(true);
    }
}

// Leaves the timers alone: an enemy whose timer is already past kBlink toggles in the next late
// frame.
void Radar::HighlightEnemies() {
    for (RadarEntity& e : entities)
        if (e.relation == eRelation::eR_Enemy) e.highLight = true;
}

// Returns the marker, not the tracked object. Entries keep the order they were added in, and the
// first match decides even if its marker is null.
GameObject* Radar::GetFirstHighlighted(eRelation rel) const {
    for (const RadarEntity& e : entities)
        if (e.highLight && e.relation == rel) return e.radar.get();
    return nullptr;
}

GameObject* Radar::GetFirstByRelation(eRelation rel) const {
    for (const RadarEntity& e : entities)
        if (e.relation == rel) return e.radar.get();
    return nullptr;
}

// Returns the object in the world, where GetFirstByRelation returns its marker.
GameObject* Radar::GetFirstTrackedByRelation(eRelation rel) const {
    for (const RadarEntity& e : entities)
        if (e.relation == rel) return e.realObject.get();
    return nullptr;
}

GameObject* Radar::GetRadarObject(const GameObject& tracked) const {
    const RadarEntity* e = Find(tracked);
    return e ? e->radar.get() : nullptr;
}

// Leaves heli empty when there is no mission or helicopter yet; OnLateFrame tries again while it
// is empty.
void Radar::TakeHeli() {
    const GameManager* gm = GameManager::Current();
    const Helicopter* h = gm ? gm->helicopter.get() : nullptr;
    heli = Ref<GameObject>(h ? &h->gameObject() : nullptr);
}

void Radar::OnStart() { TakeHeli(); }

void Radar::OnLateFrame() {
    // Rebuilt from nothing each frame: bit 1 asks for the left arrow and bit 2 for the right, so 3
    // means both.
    direction = 0;
    // Half the rectangle, because marker positions are measured from its centre.
    if (const auto* rt = gameObject().GetComponent<RectTransform>()) size = rt->rect().size * 0.5f;
    if (!heli) TakeHeli();
    const GameObject* h = heli.get();
    // Without a helicopter, offsets are taken from the world origin.
    const glm::vec3 centre = h ? h->position() : glm::vec3(0.0f);
    const float dt = Time::unscaledDeltaTime();

    Color arrowColour = kBlack, leftColour = kBlack, rightColour = kBlack;
    bool leftAlternate = false, rightAlternate = false;
    for (RadarEntity& e : entities) {
        const GameObject* real = e.realObject.get();
        if (!real) continue;
        GameObject* marker = e.radar.get();
        // An object switched off in the world hides its marker, asks for no arrow and has its
        // blink timer paused.
        if (!real->activeInHierarchy()) {
            if (marker) marker->SetActive(false);
            continue;
        }
        if (marker) {
            if (e.highLight && e.timer > kBlink) {
                e.timer = 0.0f;
                marker->SetActive(!marker->activeSelf());
            } else if (!e.highLight && !marker->activeSelf()) {
                // Brings back a marker hidden while its object was switched off. Highlighted ones
                // are left to the blink above.
                marker->SetActive(true);
            }
        }
        const glm::vec3 d = real->position() - centre;
        e.radarPos.y = d.z / kRangeZ * size.y;
        // The usable width narrows towards the top. With size (100, 50), the half width is 100 at
        // y = -50, 50 at y = 0 and 0 at y = 50. An object at half of both ranges gets y = 25 and x
        // = 50, and x is then pulled in to 25.
        const float halfWidth = size.x - (e.radarPos.y + size.y);
        const float s = d.x >= 0.0f ? 1.0f : -1.0f;
        if (std::abs(d.x) <= kRangeX) {
            float x = d.x / kRangeX * size.x;
            if (std::abs(x) > halfWidth) x = s * halfWidth;
            e.radarPos.x = x;
        } else {
            // Past the side range the marker sits on the edge, and only here can an object ask for
            // an arrow.
            e.radarPos.x = s * halfWidth;
            const bool guarded = e.relation == eRelation::eR_Protect || e.relation == eRelation::eR_WantedEnemy;
            bool asks = false;
            switch (radarMode) {
                case eRadarMode::eRM_ShowLandingZone:
                    asks = e.highLight && e.relation == eRelation::eR_Neutral;
                    // If several objects ask in this mode, the last one in the list sets the
                    // colour for both arrows.
                    if (asks) arrowColour = e.colour;
                    break;
                case eRadarMode::eRM_ShowTargets:
                    asks = (e.highLight && e.relation == eRelation::eR_Friendly) || guarded;
                    if (asks) arrowColour = e.colour;
                    break;
                case eRadarMode::eRM_Alternating: {
                    asks = e.highLight || guarded;
                    if (!asks) break;
                    const bool left = e.radarPos.x < 0.0f;
                    Color& side = left ? leftColour : rightColour;
                    // Left and right are tracked apart, so one side can alternate while the other
                    // keeps a single colour.
                    bool& alternate = left ? leftAlternate : rightAlternate;
                    if (e.highLight && e.relation == eRelation::eR_Neutral) {
                        if (side == kBlue) alternate = true;
                        side = e.colour;
                    }
                    if (e.relation == eRelation::eR_Protect || e.relation == eRelation::eR_Friendly) {
                        // Say a highlighted yellow zone and a blue protected object are both out
                        // on the left. The zone sets the side yellow, then this test finds yellow
                        // and turns alternation on. In the other order, the zone's own test finds
                        // blue and does the same.
                        if (side == kYellow) alternate = true;
                        side = e.colour;
                    }
                    break;
                }
            }
            if (asks) direction |= e.radarPos.x < 0.0f ? 1 : 2;
        }
        if (RectTransform* rt = e.rect.get()) rt->anchoredPosition = glm::vec2(e.radarPos);
        e.timer += dt;
    }
    alterTimer += dt;
    // Both arrows are updated before alterTimer is cleared, so they change in the same frame.
    UpdateArrow(goLeft.get(), 1, leftAlternate, leftColour, arrowColour);
    UpdateArrow(goRight.get(), 2, rightAlternate, rightColour, arrowColour);
    if (alterTimer > kArrowBlink) alterTimer = 0.0f;
}

void Radar::UpdateArrow(Image* arrow, int bit, bool alternate, const Color& sideColour, const Color& arrowColour) {
    if (!arrow) return;
    GameObject& o = arrow->gameObject();
    if (!(direction & bit)) {
        o.SetActive(false);
        return;
    }
    if (alternate) {
        // The arrow stays visible and swaps between blue and yellow at each tick; any colour other
        // than blue becomes blue first.
        if (alterTimer > kArrowBlink) arrow->color = arrow->color == kBlue ? kYellow : kBlue;
        o.SetActive(true);
        return;
    }
    arrow->color = radarMode == eRadarMode::eRM_Alternating ? sideColour : arrowColour;
    // With one colour the arrow blinks by being switched on and off, so one that was hidden first
    // appears at the next tick.
    if (alterTimer > kArrowBlink) o.SetActive(!o.activeSelf());
}

void Radar::RegisterType(TypeRegistry& types) {
    // Only the marker templates and the two arrows are registered; entries, mode and timers are
    // run-time state.
    types.Add<Radar>("Radar")
        .Field("p_enemy", &Radar::p_enemy)
        .Field("p_friendly", &Radar::p_friendly)
        .Field("p_zone", &Radar::p_zone)
        .Field("p_wanted", &Radar::p_wanted)
        .Field("p_protect", &Radar::p_protect)
        .Field("goLeft", &Radar::goLeft)
        .Field("goRight", &Radar::goRight);
}

}  // namespace sky
