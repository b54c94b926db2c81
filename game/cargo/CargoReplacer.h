#pragma once
#include "core/Component.h"
#include "core/Ref.h"

namespace sky {

class Cargo;
class TypeRegistry;

// Sits on a crate's drawn child and rights the delivered crate while nobody can see it, so a
// crate that landed on its side does not stay that way.
class CargoReplacer : public Component {
public:
    Ref<Cargo> ptr;
    bool saved = false;
    static constexpr float kDelay = 3.0f;

    void Replace();

    void OnStart() override;
    void OnVisible() override;
    void OnHidden() override;

    static void RegisterType(TypeRegistry& types);

private:
    bool Waiting() const;
};

}  // namespace sky
