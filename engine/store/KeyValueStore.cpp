/*
 * Forwards the store's factory functions to the SQLite implementation, so callers need just the
 * interface. The overload with an error string writes the failure there, or logs it when no string
 * was given, and drops the damaged flag.
 */
#include "store/KeyValueStore.h"

#include "log/Log.h"
#include "store/SqliteKeyValueStore.h"

namespace sky {

std::unique_ptr<KeyValueStore> KeyValueStore::Open(const std::filesystem::path& file, std::string* error) {
    OpenFailure failure;
    auto store = SqliteKeyValueStore::Open(file, failure);
    if (!store) {
        if (error)
            *error = failure.message;
        else
            log::Error("{}", failure.message);
    }
    return store;
}

std::unique_ptr<KeyValueStore> KeyValueStore::Open(const std::filesystem::path& file, OpenFailure& failure) {
    return SqliteKeyValueStore::Open(file, failure);
}

std::unique_ptr<KeyValueStore> KeyValueStore::InMemory() { return SqliteKeyValueStore::OpenInMemory(); }

}  // namespace sky
