/*
 * Registers the localisation components with the type registry by calling each one's own
 * RegisterType.
 */
#include "game/localisation/LocalisationTypes.h"

#include "game/localisation/LanguageTextMeshComponent.h"
#include "game/localisation/TextLocalizer.h"

namespace sky {

void RegisterLocalisationTypes(TypeRegistry& types) {
    LanguageTextMeshComponent::RegisterType(types);
    TextLocalizer::RegisterType(types);
}

}  // namespace sky
