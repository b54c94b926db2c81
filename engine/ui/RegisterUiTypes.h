#pragma once

namespace sky {

class TypeRegistry;

// RectTransform, Canvas, CanvasGroup and the widgets, as scene and template data name them.
void RegisterUiTypes(TypeRegistry& reg);

}  // namespace sky
