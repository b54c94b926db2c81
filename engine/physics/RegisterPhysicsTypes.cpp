/*
 * Tells the type registry which JSON keys bodies, colliders, ground polygons and joints accept,
 * and checks values as they are read. Plain members are bound directly, choices go by name, and
 * values with a rule of their own pass through a reader that returns an error text, empty on
 * success. The readers for bounded floats, constraints, outlines, hulls and sizes parse into a
 * local and assign it last, so a refused value leaves the member as it was. Keys shared by several
 * types are added by one template each, called with the builder of the concrete type.
 */
#include "physics/RegisterPhysicsTypes.h"

#include <cmath>

#include <spdlog/fmt/fmt.h>

#include "core/TypeRegistry.h"
#include "physics/CharacterJoint.h"
#include "physics/Collider.h"
#include "physics/FixedJoint.h"
#include "physics/GroundPolygon.h"
#include "core/PolygonTriangulator.h"
#include "physics/Rigidbody.h"

namespace sky {
namespace {

// A float read through the engine's codec, then held to a lower bound.
template <class T> auto FloatAtLeast(float T::*member, float low, bool inclusive) {
    // The bound and the member pointer are captured by value, since the reader is called after
    // FloatAtLeast has returned.
    return [member, low, inclusive](T& self, const nlohmann::json& v, LoadContext& ctx) -> std::string {
        float x = 0;
        if (std::string e = FieldCodec<float>::Read(v, x, ctx).message(); !e.empty()) return e;
        // The finite test is needed because NaN compares false both ways and would slip past the
        // bound. With low 0, a value of 0 passes when inclusive and is refused otherwise.
        if (!std::isfinite(x) || (inclusive ? x < low : x <= low))
            return fmt::format("must be {} {}, got {}", inclusive ? "at least" : "above", low, x);
        self.*member = x;
        return {};
    };
}

// A key added here appears on both FixedJoint and CharacterJoint.
template <class T> void JointFields(TypeBuilder<T>& b) {
    // Members of the base: name the field type so it converts to a member of T.
    b.template Field<Ref<Rigidbody>>("connectedBody", &T::connectedBody)
        .template Field<glm::vec3>("anchor", &T::anchor)
        .template Field<glm::vec3>("connectedAnchor", &T::connectedAnchor)
        .template Field<bool>("autoConfigureConnectedAnchor", &T::autoConfigureConnectedAnchor);
}

const std::vector<std::pair<std::string, int>> kConstraintNames = {
    {"FreezePositionX", FreezePositionX}, {"FreezePositionY", FreezePositionY}, {"FreezePositionZ", FreezePositionZ},
    {"FreezeRotationX", FreezeRotationX}, {"FreezeRotationY", FreezeRotationY}, {"FreezeRotationZ", FreezeRotationZ},
    {"FreezePosition", FreezePosition},   {"FreezeRotation", FreezeRotation},   {"FreezeAll", FreezeAll},
};

std::string ReadConstraints(Rigidbody& self, const nlohmann::json& v, LoadContext&) {
    if (!v.is_array()) return "expected a list of names such as \"FreezePositionZ\"";
    // The list replaces the old constraints instead of adding to them, so an empty list stores 0.
    // Bits are ORed, which makes repeated or overlapping names harmless.
    unsigned bits = 0;
    for (const auto& item : v) {
        bool known = false;
        // The type is tested before get_ref, which throws on a value that is not a string. Such an
        // item ends up as an unknown constraint, like a misspelt name.
        for (auto& [name, value] : kConstraintNames)
            if (item.is_string() && item.get_ref<const std::string&>() == name) {
                bits |= unsigned(value);
                known = true;
            }
        if (!known) return "unknown constraint " + item.dump();
    }
    self.constraints = bits;
    return {};
}

std::string ReadOutline(GroundPolygon& self, const nlohmann::json& v, LoadContext& ctx) {
    std::vector<glm::vec2> pts;
    if (std::string e = FieldCodec<std::vector<glm::vec2>>::Read(v, pts, ctx).message(); !e.empty()) return e;
    if (std::string e = PolygonTriangulator::Validate(pts); !e.empty()) return "outline " + e;
    self.outline = std::move(pts);
    return {};
}

std::string ReadHull(Collider& self, const nlohmann::json& v, LoadContext& ctx) {
    std::vector<glm::vec3> pts;
    if (std::string e = FieldCodec<std::vector<glm::vec3>>::Read(v, pts, ctx).message(); !e.empty()) return e;
    // Fewer than four points cannot enclose a volume.
    if (pts.size() < 4) return fmt::format("a convex hull needs at least 4 points, got {}", pts.size());
    self.points = std::move(pts);
    return {};
}

std::string ReadSize(Collider& self, const nlohmann::json& v, LoadContext& ctx) {
    glm::vec3 s;
    if (std::string e = FieldCodec<glm::vec3>::Read(v, s, ctx).message(); !e.empty()) return e;
    // The negated comparison also refuses NaN. Infinity is above 0, so the sum catches it; with
    // all three edges positive by then, infinities cannot cancel out.
    if (!(s.x > 0 && s.y > 0 && s.z > 0) || !std::isfinite(s.x + s.y + s.z)) return "every edge must be above 0";
    self.size = s;
    return {};
}

// Friction and bounciness may be 0 and have no upper bound here, so a bounciness of 1.5 loads.
template <class T> void ColliderFields(TypeBuilder<T>& b) {
    b.template Field<glm::vec3>("center", &T::center)
        .template Field<bool>("isTrigger", &T::isTrigger)
        .Custom("friction", FloatAtLeast<T>(static_cast<float T::*>(&T::friction), 0, true))
        .Custom("bounciness", FloatAtLeast<T>(static_cast<float T::*>(&T::bounciness), 0, true));
}

}  // namespace

void RegisterPhysicsTypes(TypeRegistry& reg) {
    // Mass must be above 0, while both drags may be 0.
    reg.Add<Rigidbody>("Rigidbody")
        .Custom("mass", FloatAtLeast<Rigidbody>(&Rigidbody::mass, 0, false))
        .Custom("drag", FloatAtLeast<Rigidbody>(&Rigidbody::drag, 0, true))
        .Custom("angularDrag", FloatAtLeast<Rigidbody>(&Rigidbody::angularDrag, 0, true))
        .Field("useGravity", &Rigidbody::useGravity)
        .Field("gravityScale", &Rigidbody::gravityScale)
        .Field("isKinematic", &Rigidbody::isKinematic)
        .Field("interpolate", &Rigidbody::interpolate)
        .Custom("constraints", &ReadConstraints)
        .Field("inertiaTensor", &Rigidbody::inertiaTensor)
        .Custom("centerOfMass", [](Rigidbody& self, const nlohmann::json& v, LoadContext& ctx) -> std::string {
            // This one reads straight into the member. The flag is set only on success and marks
            // the centre as given, so an explicit centre of zero differs from a missing key.
            if (std::string e = FieldCodec<glm::vec3>::Read(v, self.centerOfMass, ctx).message(); !e.empty()) return e;
            self.hasCenterOfMass = true;
            return {};
        });

    // ColliderFields takes the builder by non-const reference, so the builder needs a name.
    auto collider = reg.Add<Collider>("Collider");
    // Each key is checked alone, whatever the shape: nothing here ties radius to Sphere. A radius
    // of 0 is refused, a height of 0 is accepted.
    collider
        .Enum("shape", &Collider::shape,
              {{"Box", int(Collider::Shape::Box)},
               {"Sphere", int(Collider::Shape::Sphere)},
               {"Capsule", int(Collider::Shape::Capsule)},
               {"ConvexHull", int(Collider::Shape::ConvexHull)}})
        .Custom("size", &ReadSize)
        .Custom("radius", FloatAtLeast<Collider>(&Collider::radius, 0, false))
        .Custom("height", FloatAtLeast<Collider>(&Collider::height, 0, true))
        .Enum("direction", &Collider::direction, {{"X", 0}, {"Y", 1}, {"Z", 2}})
        .Custom("points", &ReadHull);
    ColliderFields(collider);

    // The key "points" means a 2D outline here, but a list of 3D hull points on Collider.
    auto ground = reg.Add<GroundPolygon>("GroundPolygon");
    ground.Custom("points", &ReadOutline).Custom("depth", FloatAtLeast<GroundPolygon>(&GroundPolygon::depth, 0, false));
    ColliderFields(ground);

    auto fixed = reg.Add<FixedJoint>("FixedJoint");
    JointFields(fixed);

    auto character = reg.Add<CharacterJoint>("CharacterJoint");
    JointFields(character);
    // The limits accept 0 and refuse negative values; the axes are read without a rule of their
    // own.
    character.Field("axis", &CharacterJoint::axis)
        .Field("swingAxis", &CharacterJoint::swingAxis)
        .Custom("twistLimit", FloatAtLeast<CharacterJoint>(&CharacterJoint::twistLimit, 0, true))
        .Custom("swing1Limit", FloatAtLeast<CharacterJoint>(&CharacterJoint::swing1Limit, 0, true))
        .Custom("swing2Limit", FloatAtLeast<CharacterJoint>(&CharacterJoint::swing2Limit, 0, true));
}

}  // namespace sky
