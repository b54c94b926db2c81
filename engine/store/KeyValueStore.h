#pragma once
#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace sky {

// The persistent key-value store that the game's progress lives in.
// Writes are visible to reads at once; Flush() makes them durable. A crash or kill
// at any moment leaves the last flushed state readable.
// Destroying a store does NOT flush: writes since the last Flush() are dropped, the same as
// if the game had been killed (a store on a file warns about them). Whoever owns the store
// flushes at the points that matter.
// Each key holds one kind (string, int or float, the kind of its last Set). A Get of another
// kind converts when the value reads cleanly as that kind (int from a float rounds, a float
// from the string "2.5"); otherwise it returns the fallback.
class KeyValueStore {
public:
    // Why a store file could not be opened. damaged: the file is there but its contents are
    // broken (not a database, or a failed integrity check), so only moving it aside helps.
    struct OpenFailure {
        std::string message;
        bool damaged = false;
    };

    // Opens (creating if needed) the store file. Returns nullptr and fills error on failure.
    static std::unique_ptr<KeyValueStore> Open(const std::filesystem::path& file, std::string* error = nullptr);
    static std::unique_ptr<KeyValueStore> Open(const std::filesystem::path& file, OpenFailure& failure);
    // A store that lives in memory only (tests, and a fallback when the data folder is unusable).
    static std::unique_ptr<KeyValueStore> InMemory();

    virtual ~KeyValueStore() = default;

    virtual std::string GetString(std::string_view key, std::string_view fallback = {}) const = 0;
    virtual std::int64_t GetInt(std::string_view key, std::int64_t fallback = 0) const = 0;
    virtual float GetFloat(std::string_view key, float fallback = 0.0f) const = 0;
    virtual void SetString(std::string_view key, std::string_view value) = 0;
    virtual void SetInt(std::string_view key, std::int64_t value) = 0;
    // A NaN or infinite value is refused (logged) and the key keeps its old value.
    virtual void SetFloat(std::string_view key, float value) = 0;
    virtual bool Has(std::string_view key) const = 0;
    virtual void Delete(std::string_view key) = 0;
    virtual void DeleteAll() = 0;
    // Durably writes everything set since the last flush. Returns false (and logs) on failure;
    // the unflushed writes are then kept, still readable, for the next try.
    virtual bool Flush() = 0;
    // Whether the most recent Flush() that had something to write failed, and why (empty when not).
    virtual bool LastFlushFailed() const = 0;
    virtual std::string LastFlushError() const = 0;

    // A key whose row exists but holds no value of a known kind (a foreign or damaged row): its
    // bytes as stored (empty for a NULL value). nullopt when the key is missing or readable.
    // Gets treat such a key as missing.
    virtual std::optional<std::string> UnreadableValue(std::string_view key) const = 0;
    // Every key that begins with prefix, in byte order, with the unflushed writes applied.
    virtual std::vector<std::string> Keys(std::string_view prefix) const = 0;
    // The store's file; empty for a store in memory.
    virtual std::filesystem::path File() const = 0;
};

}  // namespace sky
