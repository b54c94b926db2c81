#pragma once
#include <cstdint>
#include <filesystem>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <variant>

#include "store/KeyValueStore.h"

struct sqlite3;
struct sqlite3_stmt;

namespace sky {

// The store on an SQLite file: table kv(key TEXT PRIMARY KEY, kind INTEGER, value).
// Unflushed writes wait in memory, not in an open transaction, so the file is never
// locked between flushes and a failed flush keeps them for the next try.
class SqliteKeyValueStore final : public KeyValueStore {
public:
    static std::unique_ptr<SqliteKeyValueStore> Open(const std::filesystem::path& file, std::string* error);
    static std::unique_ptr<SqliteKeyValueStore> OpenInMemory();
    ~SqliteKeyValueStore() override;

    std::string GetString(std::string_view key, std::string_view fallback) const override;
    std::int64_t GetInt(std::string_view key, std::int64_t fallback) const override;
    float GetFloat(std::string_view key, float fallback) const override;
    void SetString(std::string_view key, std::string_view value) override;
    void SetInt(std::string_view key, std::int64_t value) override;
    void SetFloat(std::string_view key, float value) override;
    bool Has(std::string_view key) const override;
    void Delete(std::string_view key) override;
    void DeleteAll() override;
    bool Flush() override;

private:
    // Index is the kind column: 0 string, 1 int, 2 float.
    using Value = std::variant<std::string, std::int64_t, double>;
    struct StmtDeleter {
        void operator()(sqlite3_stmt* s) const;
    };
    using Stmt = std::unique_ptr<sqlite3_stmt, StmtDeleter>;

    SqliteKeyValueStore(sqlite3* db, std::string name);
    static std::unique_ptr<SqliteKeyValueStore> OpenDb(const std::string& name, int flags, std::string* error);
    bool Setup(std::string* reason);
    std::optional<Value> Lookup(std::string_view key) const;
    std::optional<Value> ReadFile(std::string_view key) const;
    void Set(std::string_view key, Value value);
    bool WritePending();
    bool Exec(const char* sql);
    std::string LastError() const;

    sqlite3* db_;
    std::string name_;
    Stmt select_, upsert_, erase_, eraseAll_;
    // Writes since the last flush; nullopt marks a deletion.
    std::map<std::string, std::optional<Value>, std::less<>> pending_;
    bool pendingDeleteAll_ = false;
};

}  // namespace sky
