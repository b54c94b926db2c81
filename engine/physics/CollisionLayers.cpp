/*
 * Keeps a symmetric 32 by 32 bit matrix of colliding layers, one row word per layer, and passes
 * name lookups on to the scene's Layers.
 */
#include "physics/CollisionLayers.h"

#include "core/Layers.h"

namespace sky {

CollisionLayers::CollisionLayers() { rows_.fill(0xFFFFFFFFu); }

const std::string& CollisionLayers::Name(int layer) const { return Layers::Name(layer); }
int CollisionLayers::FromName(std::string_view name) const { return Layers::FromName(name); }

bool CollisionLayers::Collide(int a, int b) const {
    if (!Valid(a) || !Valid(b)) return false;
    return (rows_[a] >> b) & 1u;
}

// Writes both rows, so Collide(a, b) and Collide(b, a) agree.
void CollisionLayers::SetCollide(int a, int b, bool collide) {
    if (!Valid(a) || !Valid(b)) return;
    if (collide) {
        rows_[a] |= 1u << b;
        rows_[b] |= 1u << a;
    } else {
        rows_[a] &= ~(1u << b);
        rows_[b] &= ~(1u << a);
    }
}

std::uint32_t CollisionLayers::Mask(int layer) const { return Valid(layer) ? rows_[layer] : 0u; }

}  // namespace sky
