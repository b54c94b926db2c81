#pragma once

namespace sky {
class TypeRegistry;
// LanguageTextMeshComponent for scene data.
void RegisterLocalisationTypes(TypeRegistry& types);
}  // namespace sky
