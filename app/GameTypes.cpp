#include "GameTypes.h"

void RegisterGameTypes(sky::TypeRegistry& registry) {
    (void)registry;
}
