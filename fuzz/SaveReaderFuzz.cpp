// Feeds any text to the profile loader as the stored save document. Beyond not
// crashing, what the game then saves must load back cleanly and save the same text.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "engine/log/Log.h"
#include "engine/store/KeyValueStore.h"
#include "game/profile/SaveDocumentReader.h"
#include "game/profile/SaveDocumentWriter.h"
#include "game/profile/User.h"
#include "game/root/GameSettings.h"

namespace {

using namespace sky;

// A fixed time, so that both loads of one input see the same clock and their output can be
// compared.
const DateTime kNow = std::chrono::local_days{std::chrono::year{2026} / 3 / 14} + std::chrono::hours{10};

// Runs one load and save from a fresh start: User is shared static state, so the store and the
// profile are reset first. Load has to succeed whatever the text is; with expectClean it must also
// report no problems.
std::string LoadAndEncode(KeyValueStore& store, std::string_view text, bool expectClean) {
    store.DeleteAll();
    store.SetString("saveData", text);
    User::ResetToInitial();
    User::SetStore(&store);
    User::SetClock([] { return kNow; });
    if (!User::Load()) __builtin_trap();
    if (expectClean && !User::LastLoadProblems.empty()) __builtin_trap();
    const auto out = SaveDocumentWriter::Encode(User::ToHashtable());
    if (!out) __builtin_trap();
    return *out;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static GameSettings tables;
    // Built on the first input and kept for the later ones; LoadAndEncode empties it before each
    // use.
    static const auto store = [] {
        log::SetConsoleLevel(LogLevel::Error);
        return KeyValueStore::InMemory();
    }();
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    (void)SaveDocumentReader::Decode(text);

    // Arbitrary input may well be reported as faulty, so problems are allowed on this pass.
    const std::string first = LoadAndEncode(*store, text, false);
    const auto decoded = SaveDocumentReader::Decode(first);
    if (!decoded || !decoded->is_object()) __builtin_trap();
    // The first output is the loader's own, so now no problem is accepted and the text must come
    // back unchanged.
    const std::string second = LoadAndEncode(*store, first, true);
    if (second != first) __builtin_trap();
    User::SetStore(nullptr);
    return 0;
}
