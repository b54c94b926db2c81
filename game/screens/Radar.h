#pragma once
#include <vector>

#include <glm/glm.hpp>

#include "core/Color.h"
#include "core/Component.h"
#include "core/FieldCodec.h"
#include "core/Ref.h"
#include "game/mission/IMissionRadar.h"
#include "game/screens/RadarEntity.h"
#include "ui/Image.h"
#include "ui/RectTransform.h"

namespace sky {

class TypeRegistry;

// The HUD's minimap: a marker per tracked object around the helicopter, 60 units to each side
// and 15 deep, and an arrow at the edge for what the player should fly to next. Objects
// register themselves; the radar never searches the scene. Each relation has its own marker
// shape as well as its colour, so the radar reads without colour.
class Radar : public Component, public IMissionRadar {
public:
    static constexpr float kRangeX = 60.0f;
    static constexpr float kRangeZ = 15.0f;
    static constexpr float kBlink = 0.25f;
    static constexpr float kArrowBlink = 0.5f;

    static inline const Color kRed{1.0f, 0.0f, 0.0f, 1.0f};
    static inline const Color kBlue{0.0f, 0.0f, 1.0f, 1.0f};
    static inline const Color kYellow{1.0f, 235.0f / 255.0f, 4.0f / 255.0f, 1.0f};
    static inline const Color kBlack{0.0f, 0.0f, 0.0f, 1.0f};

    // Marker templates (scene data), one shape per relation.
    TemplateRef p_enemy, p_friendly, p_zone, p_wanted, p_protect;
    Ref<Image> goLeft, goRight;

    std::vector<RadarEntity> entities;
    eRadarMode radarMode = eRadarMode::eRM_ShowTargets;
    glm::vec2 size{0.0f};
    Ref<GameObject> heli;
    int direction = 0;  // bit 1: an arrow on the left, bit 2: on the right
    float alterTimer = 0.0f;

    // ---- IMissionRadar ----
    eRadarMode Mode() const override { return radarMode; }
    void SetMode(eRadarMode mode) override { radarMode = mode; }
    void HighLight(GameObject& zone, bool on) override { HighLightObject(zone, on); }
    void Add(GameObject& object, eRelation relation) override;
    void Remove(GameObject& object) override;
    void SetHighlighted(GameObject& object, bool on) override { HighLightObject(object, on); }

    void SetRelation(GameObject& object, eRelation relation);
    void HighLightObject(GameObject& object, bool on);
    void HighlightEnemies();
    GameObject* GetFirstHighlighted(eRelation rel) const;
    GameObject* GetFirstByRelation(eRelation rel) const;
    GameObject* GetFirstTrackedByRelation(eRelation rel) const;
    GameObject* GetRadarObject(const GameObject& tracked) const;
    const RadarEntity* Find(const GameObject& tracked) const;

    // The colour Add gives a relation's marker (a zone's depends on the object).
    static Color AddColour(const GameObject& object, eRelation relation);
    static Color SetRelationColour(eRelation relation);

    void OnStart() override;
    void OnLateFrame() override;

    static void RegisterType(TypeRegistry& types);

private:
    const TemplateRef& TemplateFor(eRelation relation) const;
    // Makes a marker for the relation at the radar centre, tinted unless colour is null; null
    // when the scene gives no template.
    GameObject* MakeMarker(eRelation relation, float scale, const Color* colour);
    RadarEntity* FindLive(const GameObject& tracked);
    void TakeHeli();
    void UpdateArrow(Image* arrow, int bit, bool alternate, const Color& sideColour, const Color& arrowColour);
};

}  // namespace sky
