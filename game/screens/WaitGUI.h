#pragma once
#include <string>

#include "core/Component.h"
#include "core/Ref.h"
#include "ui/Image.h"

namespace sky {

class TypeRegistry;

// The wait indicator: a coin, or a cloud with a load or save arrow.
class WaitGUI : public Component {
public:
    Ref<Image> coin, load, save;
    Ref<GameObject> cloud;

    // "coin", "cloudsave" or "cloudload"; any other type leaves the pictures as they are.
    void Init(const std::string& type);
    void OnClose();

    static void RegisterType(TypeRegistry& types);
};

}  // namespace sky
