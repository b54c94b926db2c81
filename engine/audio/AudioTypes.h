#pragma once

namespace sky {

class TypeRegistry;

// The audio components that scene and template data can name: AudioSource.
void RegisterAudioTypes(TypeRegistry& reg);

}  // namespace sky
