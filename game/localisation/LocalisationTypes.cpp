#include "game/localisation/LocalisationTypes.h"

#include "game/localisation/LanguageTextMeshComponent.h"

namespace sky {

void RegisterLocalisationTypes(TypeRegistry& types) { LanguageTextMeshComponent::RegisterType(types); }

}  // namespace sky
