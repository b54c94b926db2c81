#pragma once
#include <cstdint>

namespace sky {

// Identity shared by scene objects and components: a slot index plus a generation,
// so a stale reference tests absent instead of dangling.
struct ObjectId {
    std::uint32_t index = 0;
    std::uint32_t generation = 0;  // 0 = never valid
    bool operator==(const ObjectId&) const = default;
};

class Object {
public:
    Object();
    virtual ~Object();
    Object(const Object&) = delete;
    Object& operator=(const Object&) = delete;

    ObjectId id() const { return id_; }
    // Looks a live object up by id; nullptr once it was destroyed.
    static Object* Resolve(ObjectId id);

private:
    ObjectId id_;
};

}  // namespace sky
