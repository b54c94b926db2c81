#pragma once
#include "core/TypeRegistry.h"

// Registers every component type that scene and template data can name.
void RegisterGameTypes(sky::TypeRegistry& registry);
