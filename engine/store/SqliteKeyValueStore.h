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
    static std::unique_ptr<SqliteKeyValueStore> Open(const std::filesystem::path& file, OpenFailure& failure);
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
    bool LastFlushFailed() const override { return !lastFlushError_.empty(); }
    std::string LastFlushError() const override { return lastFlushError_; }
    std::optional<std::string> UnreadableValue(std::string_view key) const override;
    std::vector<std::string> Keys(std::string_view prefix) const override;
    std::filesystem::path File() const override { return file_; }

private:
    // Index is the kind column: 0 string, 1 int, 2 float.
    using Value = std::variant<std::string, std::int64_t, double>;
    struct StmtDeleter {
        void operator()(sqlite3_stmt* s) const;
    };
    using Stmt = std::unique_ptr<sqlite3_stmt, StmtDeleter>;

    // A row of the file: absent, a value of a known kind, or present but unreadable (raw bytes).
    struct Row {
        bool exists = false;
        std::optional<Value> value;
        std::string raw;
        int kind = 0;
    };

    SqliteKeyValueStore(sqlite3* db, std::string name);
    static std::unique_ptr<SqliteKeyValueStore> OpenDb(const std::string& name, int flags, OpenFailure* failure);
    bool Setup(std::string* reason, bool* damaged);
    std::optional<Value> Lookup(std::string_view key) const;
    std::optional<Value> ReadFile(std::string_view key) const;
    Row ReadRow(std::string_view key) const;
    void Set(std::string_view key, Value value);
    bool WritePending();
    bool Exec(const char* sql);
    std::string LastError() const;

    sqlite3* db_;
    std::string name_;
    std::filesystem::path file_;
    Stmt select_, upsert_, erase_, eraseAll_, keysFrom_;
    std::string lastFlushError_;
    // Writes since the last flush; nullopt marks a deletion.
    std::map<std::string, std::optional<Value>, std::less<>> pending_;
    bool pendingDeleteAll_ = false;
};

}  // namespace sky
