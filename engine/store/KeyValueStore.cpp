#include "store/KeyValueStore.h"

#include "store/SqliteKeyValueStore.h"

namespace sky {

std::unique_ptr<KeyValueStore> KeyValueStore::Open(const std::filesystem::path& file, std::string* error) {
    return SqliteKeyValueStore::Open(file, error);
}

std::unique_ptr<KeyValueStore> KeyValueStore::InMemory() { return SqliteKeyValueStore::OpenInMemory(); }

}  // namespace sky
