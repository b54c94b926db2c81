/*
 * Ties the JSON names of the UI components and their fields to C++ members, so that a loader can
 * fill them through the type registry. Plain members go through Field and enums through tables of
 * names and numbers. Members with a limit or a check go through Custom, mostly with a reader built
 * by one of the small templates. Those checked readers parse the value, test it and only then
 * store it, so a refused value leaves the member as it was.
 */
#include "ui/RegisterUiTypes.h"

#include <string>

#include "core/TypeRegistry.h"
#include "ui/Button.h"
#include "ui/Canvas.h"
#include "ui/CanvasGroup.h"
#include "ui/Image.h"
#include "ui/Navigation.h"
#include "ui/RawImage.h"
#include "ui/RectTransform.h"
#include "ui/Mask.h"
#include "ui/ScrollRect.h"
#include "ui/SpriteAtlas.h"
#include "ui/Text.h"
#include "ui/Toggle.h"
#include "ui/ToggleGroup.h"

namespace sky {

namespace {

// A float from 0 to 1.
template <class T>
auto Fraction(float T::*member) {
    // The member pointer is captured by value, because the returned reader is used after this
    // function has ended.
    return [member](T& self, const nlohmann::json& v, LoadContext&) -> Expected<void> {
        auto f = codec::ReadFloat(v);
        if (!f) return f.error();
        // Written as a negated range test so that NaN, which fails both comparisons, is refused
        // too. Both ends are allowed: 0 and 1 pass, 1.01 does not.
        if (!(*f >= 0.0f && *f <= 1.0f)) return codec::OutOfRange(v, "0 to 1");
        self.*member = *f;
        return {};
    };
}

// A float of at least lo (a size or width).
template <class T>
auto AtLeast(float T::*member, float lo) {
    return [member, lo](T& self, const nlohmann::json& v, LoadContext&) -> Expected<void> {
        auto f = codec::ReadFloat(v);
        if (!f) return f.error();
        // The message prints the limit as a whole number, which is exact for the limits of 0 and 1
        // used below. The negated test refuses NaN here as well.
        if (!(*f >= lo)) return Problem("expected at least " + std::to_string(static_cast<int>(lo)) + ", got " + v.dump());
        self.*member = *f;
        return {};
    };
}

// The tint every graphic shares, declared on the base class.
template <class T>
auto Tint() {
    // Reads through self because a pointer taken as &T::color would have the base class, not T, as
    // its class type.
    return [](T& self, const nlohmann::json& v, LoadContext& ctx) { return FieldCodec<Color>::Read(v, self.color, ctx); };
}

// Reaches the inherited flag through self, the same way as Tint.
template <class T>
auto RaycastTarget() {
    return [](T& self, const nlohmann::json& v, LoadContext& ctx) { return FieldCodec<bool>::Read(v, self.raycastTarget, ctx); };
}

// A picture name checked against the asset folder now, so a typo fails the load.
template <class T, bool Packed>
auto Picture(std::string T::*member) {
    // Packed picks which atlas lookup checks the name, and it must match the one the component
    // makes when it draws: Image calls Find, so it passes true, and RawImage calls Picture, so it
    // passes false. The wrong value would test the name against a lookup the component does not
    // use.
    return [member](T& self, const nlohmann::json& v, LoadContext& ctx) -> Expected<void> {
        std::string name;
        if (auto ok = FieldCodec<std::string>::Read(v, name, ctx); !ok) return ok;
        // An empty name is valid and skips the lookup, since it means no picture.
        if (!name.empty()) {
            auto& atlas = SpriteAtlas::Shared();
            if constexpr (Packed) {
                if (auto found = atlas.Find(name); !found) return found.error();
            } else {
                if (auto found = atlas.Picture(name); !found) return found.error();
            }
        }
        // Only the name is kept; what the lookup found is dropped, and the component resolves the
        // name itself when it is built.
        self.*member = std::move(name);
        return {};
    };
}

// Numbers run row by row from the top, three to a row: row * 3 + column, so LowerCenter is 2 * 3 +
// 1 = 7.
const std::vector<std::pair<std::string, int>> kAlignments = {
    {"UpperLeft", 0}, {"UpperCenter", 1}, {"UpperRight", 2}, {"MiddleLeft", 3}, {"MiddleCenter", 4},
    {"MiddleRight", 5}, {"LowerLeft", 6}, {"LowerCenter", 7}, {"LowerRight", 8}};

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
            // Both sides must reach 1, so 1920 by 0 is refused and so is NaN. The member is
            // written only after this test.
            if (!(r.x >= 1.0f && r.y >= 1.0f)) return Problem("expected a width and height of at least 1");
            self.referenceResolution = r;
            return {};
        })
        .Custom("match", Fraction(&Canvas::match));

    reg.Add<CanvasGroup>("CanvasGroup")
        .Custom("alpha", Fraction(&CanvasGroup::alpha))
        .Field("interactable", &CanvasGroup::interactable)
        .Field("blocksPointer", &CanvasGroup::blocksPointer);

    // The enum numbers follow the declaration order of ImageShape and ImageFill, so reordering
    // either enum means changing its table here. The lower limits keep the corner radius and
    // outline from going negative, while an outline of 0 stays valid and means a filled shape.
    reg.Add<Image>("Image")
        .Custom("color", Tint<Image>())
        .Enum("shape", &Image::shape, {{"Rectangle", 0}, {"RoundedRectangle", 1}, {"Circle", 2}})
        .Custom("cornerRadius", AtLeast(&Image::cornerRadius, 0.0f))
        .Custom("outline", AtLeast(&Image::outline, 0.0f))
        .Enum("fill", &Image::fill, {{"None", 0}, {"Horizontal", 1}, {"Vertical", 2}, {"Radial", 3}})
        .Custom("fillAmount", Fraction(&Image::fillAmount))
        .Custom("sprite", Picture<Image, true>(&Image::sprite))
        .Field("preserveAspect", &Image::preserveAspect)
        .Custom("raycastTarget", RaycastTarget<Image>());

    reg.Add<RawImage>("RawImage")
        .Custom("texture", Picture<RawImage, false>(&RawImage::texture))
        .Custom("color", Tint<RawImage>())
        .Field("preserveAspect", &RawImage::preserveAspect)
        .Custom("raycastTarget", RaycastTarget<RawImage>());

    // Both font sizes must be at least 1, so 0 fails the load instead of reaching the text.
    reg.Add<Text>("Text")
        .Field("text", &Text::text)
        .Field("font", &Text::font)
        .Custom("fontSize", AtLeast(&Text::fontSize, 1.0f))
        .Custom("color", Tint<Text>())
        .Enum("alignment", &Text::alignment, kAlignments)
        .Field("wrap", &Text::wrap)
        .Field("lineSpacing", &Text::lineSpacing)
        .Field("bestFit", &Text::bestFit)
        .Custom("minFontSize", AtLeast(&Text::minFontSize, 1.0f))
        .Custom("raycastTarget", RaycastTarget<Text>());

    reg.Add<Button>("Button")
        .Field("interactable", &Button::interactable)
        .Field("normalColor", &Button::normalColor)
        .Field("highlightedColor", &Button::highlightedColor)
        .Field("pressedColor", &Button::pressedColor)
        .Field("disabledColor", &Button::disabledColor);

    reg.Add<Toggle>("Toggle")
        .Custom("isOn", [](Toggle& self, const nlohmann::json& v, LoadContext& ctx) -> Expected<void> {
            bool on = false;
            if (auto ok = FieldCodec<bool>::Read(v, on, ctx); !ok) return ok;
            // The state goes in through SetIsOn, not a member pointer like the plain fields, and
            // only once the value has been read without error.
            self.SetIsOn(on, false);
            return {};
        })
        .Field("interactable", &Toggle::interactable)
        .Field("graphic", &Toggle::graphic)
        .Field("group", &Toggle::group)
        .Field("focusColor", &Toggle::focusColor);

    reg.Add<ToggleGroup>("ToggleGroup").Field("allowSwitchOff", &ToggleGroup::allowSwitchOff);

    // Has no fields to read; the entry is there so that the type can be found by name.
    reg.Add<Mask>("Mask");

    // The mode numbers follow the order of NavigationMode. The four neighbours are read whatever
    // the mode is.
    reg.Add<Navigation>("Navigation")
        .Enum("mode", &Navigation::mode, {{"Automatic", 0}, {"Explicit", 1}, {"None", 2}})
        .Field("up", &Navigation::up)
        .Field("down", &Navigation::down)
        .Field("left", &Navigation::left)
        .Field("right", &Navigation::right);

    // The deceleration rate is held to 0 to 1, while elasticity and scroll sensitivity have only a
    // lower limit of 0.
    reg.Add<ScrollRect>("ScrollRect")
        .Field("content", &ScrollRect::content)
        .Field("horizontal", &ScrollRect::horizontal)
        .Field("vertical", &ScrollRect::vertical)
        .Field("inertia", &ScrollRect::inertia)
        .Custom("decelerationRate", Fraction(&ScrollRect::decelerationRate))
        .Field("elastic", &ScrollRect::elastic)
        .Custom("elasticity", AtLeast(&ScrollRect::elasticity, 0.0f))
        .Custom("scrollSensitivity", AtLeast(&ScrollRect::scrollSensitivity, 0.0f));
}

}  // namespace sky
