/*
 * Checks how a TextLocalizer fills in the labels of a screen. Each test starts a Localization with
 * its language set, loads a small screen from JSON and runs one frame, in which the localizer
 * writes the texts and fonts. The service has to be ready before that frame, because on an
 * ordinary screen the localizer works once and then removes itself. The options screen is the
 * exception: its localizer stays, so that the labels can be redone after a language change.
 */
#include <gtest/gtest.h>

#include <string>

#include "Harness.h"
#include "LocalisationFixture.h"
#include "core/GameObject.h"
#include "game/localisation/LocalisationTypes.h"
#include "game/localisation/TextLocalizer.h"
#include "render/FontLibrary.h"
#include "ui/RegisterUiTypes.h"
#include "ui/Text.h"

namespace sky {
namespace {

// A screen whose localizer lists a title, a label whose object went away and an entry without a
// key; a hint beneath it is in no list.
std::string Screen(bool isOptions) {
    // The three entries cover the three outcomes: TITLE gets a text, GONE has an empty label path
    // and is logged as missing, and the entry without an ID keeps its text but still takes the
    // language's font.
    return std::string(R"({"name": "Menu", "objects": [
        {"name": "Screen", "components": [{"type": "TextLocalizer", "isOptions": )") +
           (isOptions ? "true" : "false") + R"(, "LocalizableTexts": [
            {"ID": "TITLE", "label": "Screen/Title"}, {"ID": "GONE", "label": ""}, {"label": "Screen/Fixed"}]}],
         "children": [
            {"name": "Title", "components": [{"type": "RectTransform"}, {"type": "Text", "text": "-"}]},
            {"name": "Fixed", "components": [{"type": "RectTransform"}, {"type": "Text", "text": "ADVANCED FLIGHT ON"}]},
            {"name": "Hint", "active": false, "components": [{"type": "RectTransform"}, {"type": "Text", "text": "x"}]}]}]})";
}

class TextLocalizerTest : public ::testing::Test, protected LocalisationFixture {
protected:
    void SetUp() override {
        RegisterUiTypes(h.engine().types());
        RegisterLocalisationTypes(h.engine().types());
    }
    // Clears the static service pointer after the engine is reset, so that no later test finds a
    // service left by this one.
    void TearDown() override {
        h.engine().Reset();
        Localization::Instance = nullptr;
    }
    // The object must exist, as the result of Find is used without a check; the paths passed in
    // all come from Screen.
    Text* Label(const char* path) { return h.engine().Find(path)->GetComponent<Text>(); }

    test::Harness h;
};

TEST_F(TextLocalizerTest, LabelsGetTheTextAndTheFontOfTheLanguage) {
    struct Case {
        L language;
        const char* title;
        const char* font;
    };
    const Case cases[] = {
        {L::English, "Options", FontLibrary::kLatin},
        {L::SimplifiedChinese, "选项", FontLibrary::kCjk},
        {L::German, "Optionen", FontLibrary::kLatin},
    };
    // Each case builds its own service and screen, as the localizer is gone after its first run
    // and could not show a second language.
    for (const Case& c : cases) {
        Localization loc({Table(L::English, {{"TITLE", "Options"}}), Table(L::German, {{"TITLE", "Optionen"}}),
                          Table(L::SimplifiedChinese, {{"TITLE", "选项"}})},
                         store.get());
        loc.Start();
        loc.SetLanguage(c.language);
        ASSERT_TRUE(h.LoadScene(Screen(false)));
        h.Frames(1);
        const std::string where(*Language::IdName(c.language));
        EXPECT_EQ(Label("/Screen/Title")->text, c.title) << where;
        EXPECT_EQ(Label("/Screen/Fixed")->text, "ADVANCED FLIGHT ON") << "an entry without a key keeps its text";
        // The font reaches further than the list of entries: Hint is inactive and listed nowhere,
        // yet it must change too, or its text could be drawn in a face for another script.
        for (const char* path : {"/Screen/Title", "/Screen/Fixed", "/Screen/Hint"})
            EXPECT_EQ(Label(path)->font, c.font) << where << " " << path;
        EXPECT_TRUE(h.log().ContainsPart("MISSING OBJECT FOR GONE")) << where;
        EXPECT_EQ(h.engine().Find("/Screen")->GetComponent<TextLocalizer>(), nullptr) << "done, it removes itself";
        // The scene is dropped while loc is still alive, since loc is destroyed at the end of this
        // turn of the loop.
        h.engine().Reset();
    }
}

TEST_F(TextLocalizerTest, TheOptionsScreenKeepsItsLocalizerToRedoTheLabels) {
    Localization loc({Table(L::English, {{"TITLE", "Options"}}), Table(L::SimplifiedChinese, {{"TITLE", "选项"}})},
                     store.get());
    loc.Start();
    ASSERT_TRUE(h.LoadScene(Screen(true)));
    h.Frames(1);
    auto* localizer = h.engine().Find("/Screen")->GetComponent<TextLocalizer>();
    ASSERT_NE(localizer, nullptr);
    EXPECT_EQ(Label("/Screen/Title")->text, "Options");
    // With only two tables the next language after English is Simplified Chinese. The test then
    // calls Work itself, which is possible only because isOptions kept the component.
    loc.ChangeNextLanguage();
    localizer->Work();
    EXPECT_EQ(Label("/Screen/Title")->text, "选项");
    EXPECT_EQ(Label("/Screen/Title")->font, FontLibrary::kCjk);
}

}  // namespace
}  // namespace sky
