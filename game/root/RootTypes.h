#pragma once

namespace sky {
class TypeRegistry;
// CGame, StartPanel, TimeManager, Storage and LocalNotification for scene data.
void RegisterRootTypes(TypeRegistry& types);
}  // namespace sky
