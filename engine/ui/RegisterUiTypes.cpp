#include "ui/RegisterUiTypes.h"

#include <string>

#include "core/TypeRegistry.h"
#include "ui/Canvas.h"
#include "ui/CanvasGroup.h"
#include "ui/RectTransform.h"

namespace sky {

namespace {

// A float from 0 to 1.
template <class T>
auto Fraction(float T::*member) {
    return [member](T& self, const nlohmann::json& v, LoadContext&) -> Expected<void> {
        auto f = codec::ReadFloat(v);
        if (!f) return f.error();
        if (!(*f >= 0.0f && *f <= 1.0f)) return codec::OutOfRange(v, "0 to 1");
        self.*member = *f;
        return {};
    };
}

}  // namespace

void RegisterUiTypes(TypeRegistry& reg) {
    reg.Add<RectTransform>("RectTransform")
        .Field("anchorMin", &RectTransform::anchorMin)
        .Field("anchorMax", &RectTransform::anchorMax)
        .Field("pivot", &RectTransform::pivot)
        .Field("anchoredPosition", &RectTransform::anchoredPosition)
        .Field("sizeDelta", &RectTransform::sizeDelta)
        .Field("scale", &RectTransform::scale)
        .Field("rotation", &RectTransform::rotation);

    reg.Add<Canvas>("Canvas")
        .Field("sortOrder", &Canvas::sortOrder)
        .Field("scaleWithScreen", &Canvas::scaleWithScreen)
        .Custom("referenceResolution", [](Canvas& self, const nlohmann::json& v, LoadContext& ctx) -> Expected<void> {
            glm::vec2 r;
            if (auto ok = FieldCodec<glm::vec2>::Read(v, r, ctx); !ok) return ok;
            if (!(r.x >= 1.0f && r.y >= 1.0f)) return Problem("expected a width and height of at least 1");
            self.referenceResolution = r;
            return {};
        })
        .Custom("match", Fraction(&Canvas::match));

    reg.Add<CanvasGroup>("CanvasGroup")
        .Custom("alpha", Fraction(&CanvasGroup::alpha))
        .Field("interactable", &CanvasGroup::interactable)
        .Field("blocksPointer", &CanvasGroup::blocksPointer);
}

}  // namespace sky
