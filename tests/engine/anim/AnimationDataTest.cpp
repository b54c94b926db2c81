/*
 * Feeds faulty Animation and Animator data through the template loader and checks that each piece
 * is refused with an error saying what is wrong and where. A table row holds component JSON, often
 * one faulty track or animator fragment wrapped in otherwise good data, and the pieces of text the
 * error must contain. The fixture's Make puts that JSON into the figure's template and returns the
 * message from defining or creating it, so the loop treats errors from both stages alike. After
 * each row the loop also checks that no object was left behind.
 */
#include "AnimFixture.h"

namespace sky::test {
namespace {

// The components text goes in as it stands at the head of the figure's component list, so it may
// hold several components separated by commas but must not end with one.
struct BadData {
    const char* what;
    std::string components;
    std::vector<std::string> expected;  // fragments of the error, in any order
};

// Everything around the track is valid, so the error can only come from the track. The clip's name
// and position are what rows expect as "clip 0 'run': track 0", and its length of 1 is what the
// key at time 2 runs past.
std::string WithTrack(const std::string& track) {
    return R"({"type": "Animation", "clips": [{"name": "run", "wrap": "Loop", "length": 1, "tracks": [)" + track + "]}]}";
}

// The argument is a list of fields without outer braces, and must not be empty because a comma
// precedes it. The idle clip names no wrap: as a Loop without a length it would itself be refused,
// and the animator's own mistake would not show.
std::string WithAnimator(const std::string& animator) {
    return R"({"type": "Animation", "clips": [{"name": "idle", "tracks": []}]}, {"type": "Animator", )" + animator + "}";
}

// Each row must be well-formed JSON, because Make parses it with a call that throws on bad syntax
// instead of returning a message.
TEST_F(AnimTest, BadAnimationDataNamesWhatIsWrongAndWhere) {
    // Several rows rely on the fixture's figure: Body has a child LegL but no LegR, Body carries
    // no renderer, and the figure's own renderer has two parts, so part 2 is the first index out
    // of range.
    const BadData cases[] = {
        {"unknown property", WithTrack(R"({"property": "skew", "keys": [[0, [0, 0, 0]]]})"),
         {"field 'Animation.clips'", "clip 0 'run': track 0", "'property': \"skew\" is not one of"}},
        {"missing property", WithTrack(R"({"keys": [[0, [0, 0, 0]]]})"), {"track 0: 'property' is missing"}},
        {"unknown track field", WithTrack(R"({"property": "position", "key": []})"), {"unknown track field 'key'"}},
        {"key without a value", WithTrack(R"({"property": "position", "keys": [[0]]})"), {"'keys' item 0: expected [time, value]"}},
        {"value of the wrong size", WithTrack(R"({"property": "rotation", "keys": [[0, [1, 2]]]})"), {"'keys' item 0:", "Euler"}},
        {"colour that is no colour", WithTrack(R"({"property": "color", "keys": [[0, "red"]]})"), {"'keys' item 0:", "\"red\""}},
        {"times not increasing", WithTrack(R"({"property": "scale", "keys": [[0, [1, 1, 1]], [0.5, [2, 2, 2]], [0.5, [1, 1, 1]]]})"),
         {"'keys' item 2: time 0.5 is not after the previous key's 0.5"}},
        {"no keys", WithTrack(R"({"property": "position", "keys": []})"), {"'keys': expected a non-empty list"}},
        {"part on a transform track", WithTrack(R"({"property": "position", "part": 1, "keys": [[0, [0, 0, 0]]]})"),
         {"'part' applies only to a color track"}},
        {"path to nothing", WithTrack(R"({"path": "Body/LegR", "property": "rotation", "keys": [[0, [0, 0, 0]]]})"),
         {"field 'Animation.clips'", "clip 0 'run': track 0: 'path': 'Body/LegR' resolves to nothing"}},
        {"colour of an object without a renderer", WithTrack(R"({"path": "Body", "property": "color", "keys": [[0, "#ffffff"]]})"),
         {"'path': 'Body' has no MeshRenderer"}},
        {"part out of range", WithTrack(R"({"property": "color", "part": 2, "keys": [[0, "#ffffff"]]})"),
         {"'part': 2 is out of range (the renderer has 2 parts)"}},
        {"key past the length", WithTrack(R"({"property": "position", "keys": [[0, [0, 0, 0]], [2, [1, 0, 0]]]})"),
         {"clip 0 'run': a key at 2", "past the 'length'"}},
        {"unknown wrap", R"({"type": "Animation", "clips": [{"name": "a", "wrap": "PingPong", "tracks": []}]})",
         {"'wrap': \"PingPong\" is not one of Once, Loop"}},
        {"looping clip of no length", R"({"type": "Animation", "clips": [{"name": "a", "wrap": "Loop", "tracks": []}]})",
         {"a looping clip needs a 'length' above 0"}},
        {"clip without a name", R"({"type": "Animation", "clips": [{"tracks": []}]})", {"clip 0: 'name' is missing"}},
        {"two clips of one name", R"({"type": "Animation", "clips": [{"name": "a", "tracks": []}, {"name": "a", "tracks": []}]})",
         {"clip 1 'a': another clip has the same name"}},
        {"unknown default clip", R"({"type": "Animation", "clip": "fly", "clips": [{"name": "a", "tracks": []}]})",
         {"field 'Animation.clip'", "no clip named 'fly'"}},
        {"state of a missing clip", WithAnimator(R"("states": [{"name": "run"}])"),
         {"field 'Animator.states'", "state 'run': the Animation has no clip 'run'"}},
        {"unknown initial state", WithAnimator(R"("states": [{"name": "idle"}], "state": "sit")"),
         {"field 'Animator.state'", "no state named 'sit'"}},
        {"transition to an unknown state", WithAnimator(R"("states": [{"name": "idle"}], "parameters": {"p": 0},
                                                          "transitions": [{"to": "run", "when": "p == 1"}])"),
         {"field 'Animator.transitions'", "transition 0: 'to': no state named 'run'"}},
        {"condition on an unknown parameter", WithAnimator(R"("states": [{"name": "idle"}],
                                                             "transitions": [{"from": "idle", "to": "idle", "when": "p == 1"}])"),
         {"transition 0: 'when': no parameter named 'p'"}},
        {"condition that does not parse", WithAnimator(R"("states": [{"name": "idle"}], "transitions": [{"to": "idle", "when": "p >= 1"}])"),
         {"transition 0: 'when': 'p >= 1' is not a condition"}},
        {"transition that always fires", WithAnimator(R"("states": [{"name": "idle"}], "transitions": [{"to": "idle"}])"),
         {"transition 0: needs 'when' or 'atEnd'"}},
        {"parameter that is not a whole number", WithAnimator(R"("parameters": {"p": 0.5})"), {"'p': expected a whole number"}},
        {"animator without an animation", R"({"type": "Animator", "states": [{"name": "idle"}]})",
         {"needs an Animation on the same object"}},
    };
    for (const BadData& c : cases) {
        SCOPED_TRACE(c.what);
        // Counted anew for each row, since all rows share one engine and only the difference
        // matters.
        std::size_t before = h.engine().objectCount();
        std::string err = Make(c.components);
        // Make clears the pointer before it starts, so null here cannot be a leftover from an
        // earlier row.
        EXPECT_EQ(figure, nullptr);
        EXPECT_EQ(h.engine().objectCount(), before) << "nothing is left half made";
        // The object name comes from the JSON and is the same in every row, unlike the template
        // name, which Make numbers. An empty error fails here too, so a row that the loader
        // accepts does not slip through.
        EXPECT_NE(err.find("object 'Figure'"), std::string::npos) << err;
        for (const std::string& part : c.expected) EXPECT_NE(err.find(part), std::string::npos) << err;
    }
}

}  // namespace
}  // namespace sky::test
