/*
 * Ties the crate, hook and righter types to the field names their data is loaded by, and names the
 * hook's physics layer in the same call.
 */
#include "game/cargo/RegisterCargoTypes.h"

#include "core/Layers.h"
#include "core/TypeRegistry.h"
#include "game/cargo/Cargo.h"
#include "game/cargo/CargoCollector.h"
#include "game/cargo/CargoReplacer.h"
#include "render/scene/LineRenderer.h"

namespace sky {

void Cargo::RegisterType(TypeRegistry& types) {
    types.Add<Cargo>("Cargo")
        .Field("Helper", &Cargo::Helper)
        .Field("FixingPoint", &Cargo::FixingPoint)
        .Field("safeZones", &Cargo::safeZones);
}

// Run-time members such as cargo and taken are not bound here.
void CargoCollector::RegisterType(TypeRegistry& types) {
    types.Add<CargoCollector>("CargoCollector")
        .Field("ropes", &CargoCollector::ropes)
        .Field("hookModel", &CargoCollector::hookModel)
        .Field("lR", &CargoCollector::lR);
}

// Binds no fields: OnStart() finds ptr through the parent, and saved starts out false.
void CargoReplacer::RegisterType(TypeRegistry& types) { types.Add<CargoReplacer>("CargoReplacer"); }

void RegisterCargoTypes(TypeRegistry& types) {
    Layers::SetName(CargoCollector::kLayer, "Hook");
    Cargo::RegisterType(types);
    CargoCollector::RegisterType(types);
    CargoReplacer::RegisterType(types);
}

}  // namespace sky
