/*
 * Draws a race, then a material for each body part, and assigns them to the renderers by name.
 * Draw yields an index, Named turns it into a material or null, and Dress ignores null, so an
 * empty list leaves that part as it was.
 */
#include "game/rescue/SoldierRandomizer.h"

#include <memory>

#include "core/GameObject.h"
#include "core/Random.h"
#include "render/Material.h"
#include "render/MaterialLibrary.h"
#include "render/scene/MeshRenderer.h"

namespace sky {

namespace {
void Dress(MeshRenderer* r, const std::shared_ptr<Material>& m) {
    if (!r || !m) return;
    for (MeshPiece& p : r->parts) p.material = m;
}

// Returns an index from `from` up to count - 1, or -2 when there is none. With `from` 1 and a
// single torso entry, 1 > 1 fails and the torso keeps its material.
int Draw(int from, std::size_t count) { return static_cast<int>(count) > from ? Random::Range(from, static_cast<int>(count)) : -2; }

std::shared_ptr<Material> Named(const std::vector<std::string>& list, int i) {
    if (i < 0 || i >= static_cast<int>(list.size())) return nullptr;
    return MaterialLibrary::Get(list[i]);
}
}  // namespace

void SoldierRandomizer::OnCreate() {
    isNaked = Random::Range(0.0f, 100.0f) <= nakedChance;
    if (race.empty()) {
        Destroy();
        return;
    }
    {
        randomRace = Random::Range(0, static_cast<int>(race.size()));
        const racetype& r = race[randomRace];
        Dress(head.get(), Named(r.headMaterials, Draw(0, r.headMaterials.size())));
        const int torsoIndex = isNaked ? 0 : Draw(1, r.torsoMaterials.size());
        const int armIndex = isNaked ? 0 : Draw(0, r.armMaterials.size());
        const int legIndex = Draw(0, legMaterials.size());
        Dress(torso.get(), Named(r.torsoMaterials, torsoIndex));
        // The index was drawn before the loop, so all arms match; the legs work the same way.
        for (const Ref<MeshRenderer>& a : arms) Dress(a.get(), Named(r.armMaterials, armIndex));
        for (const Ref<MeshRenderer>& l : legs) Dress(l.get(), Named(legMaterials, legIndex));

        if (MeshRenderer* h = helmet.get(); h && !helmetMaterials.empty()) {
            // With `randomHatless` and three materials the draw runs from -1 to 2, and -1 means
            // bareheaded.
            const int helmetIndex = Random::Range(randomHatless ? -1 : 0, static_cast<int>(helmetMaterials.size()));
            if (helmetIndex >= 0) {
                // The shape must be copied before dressing, because its parts bring their own
                // materials, which Dress then replaces.
                if (!helmetMeshes.empty())
                    if (const MeshRenderer* shape = helmetMeshes[Random::Range(0, static_cast<int>(helmetMeshes.size()))].get())
                        h->parts = shape->parts;
                if (auto m = Named(helmetMaterials, helmetIndex)) Dress(h, std::make_shared<Material>(*m));
                h->SetEnabled(true);
            } else {
                h->SetEnabled(false);
            }
        }
    }
    if (rotateRandom) {
        glm::vec3 e = gameObject().eulerAngles();
        e.y = Random::Range(0.0f, 360.0f);
        gameObject().SetEulerAngles(e);
    }
    Destroy();
}

}  // namespace sky
