/*
 * Implements the key-value store on one SQLite table, with writes held in memory until a flush.
 * Set, Delete and DeleteAll change pending_ and pendingDeleteAll_; reads look there first and then
 * in the table, which is how a write is seen at once. Flush writes the pending changes in a single
 * transaction and forgets them after the commit succeeds. Opening goes through OpenDb and Setup,
 * which checks the database and prepares the statements that the other methods reuse.
 */
#include "store/SqliteKeyValueStore.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <limits>
#include <set>
#include <vector>

#include <sqlite3.h>

#include "log/Log.h"

namespace sky {
namespace {

// These numbers are stored in the kind column. WritePending writes the index of the value's
// variant alternative there and ReadRow compares it with these names, so the two orders must
// agree, and renumbering would make existing rows unreadable or misread.
enum Kind { kString = 0, kInt = 1, kFloat = 2 };

// Succeeds when the whole text is one number. "12abc" fails because parsing stops at the "a",
// before the end; a number too large for T fails through ec.
template <class T> bool ParseWhole(std::string_view text, T& out) {
    const char* end = text.data() + text.size();
    auto [ptr, ec] = std::from_chars(text.data(), end, out);
    return ec == std::errc() && ptr == end && !text.empty();
}

// A null data pointer would bind SQL NULL, not the empty text.
void BindText(sqlite3_stmt* s, int index, std::string_view text) {
    // SQLITE_STATIC means SQLite keeps the pointer and makes no copy, so the text must stay alive
    // until the statement has been stepped and its bindings cleared.
    sqlite3_bind_text(s, index, text.data() ? text.data() : "", static_cast<int>(text.size()), SQLITE_STATIC);
}

}  // namespace

void SqliteKeyValueStore::StmtDeleter::operator()(sqlite3_stmt* s) const { sqlite3_finalize(s); }

SqliteKeyValueStore::SqliteKeyValueStore(sqlite3* db, std::string name) : db_(db), name_(std::move(name)) {}

// In the warning a pending DeleteAll counts as one write: with two pending keys it reports 3. A
// store whose opening failed has no file_ yet and closes quietly.
SqliteKeyValueStore::~SqliteKeyValueStore() {
    // A store in memory loses everything when closed anyway; only a file's loss is news.
    if (!file_.empty() && (!pending_.empty() || pendingDeleteAll_))
        log::Warn("store '{}' closed with {} unflushed write{}; they are dropped", name_,
                  pending_.size() + (pendingDeleteAll_ ? 1 : 0), pending_.size() + pendingDeleteAll_ == 1 ? "" : "s");
    // The statements go before the connection, because sqlite3_close refuses to close while
    // prepared statements are left.
    select_.reset();
    upsert_.reset();
    erase_.reset();
    eraseAll_.reset();
    keysFrom_.reset();
    sqlite3_close(db_);
}

std::unique_ptr<SqliteKeyValueStore> SqliteKeyValueStore::Open(const std::filesystem::path& file, OpenFailure& failure) {
    // Absolute, so a file that happens to be called ":memory:" is still a file.
    std::error_code ec;
    const std::filesystem::path abs = std::filesystem::absolute(file, ec);
    auto store = OpenDb((ec ? file : abs).string(), SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, &failure);
    // Set after a successful open, because an empty file_ is what marks a store in memory.
    if (store) store->file_ = ec ? file : abs;
    return store;
}

std::unique_ptr<SqliteKeyValueStore> SqliteKeyValueStore::OpenInMemory() {
    return OpenDb(":memory:", SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_MEMORY, nullptr);
}

std::unique_ptr<SqliteKeyValueStore> SqliteKeyValueStore::OpenDb(const std::string& name, int flags,
                                                                 OpenFailure* failure) {
    sqlite3* db = nullptr;
    // NOMUTEX turns off SQLite's own locking of the connection, so two threads must not use one
    // store at the same time.
    const int rc = sqlite3_open_v2(name.c_str(), &db, flags | SQLITE_OPEN_NOMUTEX, nullptr);
    std::string reason;
    bool damaged = false;
    std::unique_ptr<SqliteKeyValueStore> store;
    if (rc != SQLITE_OK) {
        // A failed open usually still yields a handle. It holds the message, so it is read first,
        // and it must be closed as well; closing a null handle does nothing.
        reason = db ? sqlite3_errmsg(db) : sqlite3_errstr(rc);
        sqlite3_close(db);
    } else {
        // From here the store owns db, so dropping it after a failed Setup also closes the
        // connection. Setup has copied the reason into a string by then.
        store.reset(new SqliteKeyValueStore(db, name));
        if (!store->Setup(&reason, &damaged)) store.reset();
    }
    if (store) return store;
    const std::string text = damaged ? fmt::format("the store '{}' is damaged: {}", name, reason)
                                     : fmt::format("cannot open the store '{}': {}", name, reason);
    if (failure) {
        failure->message = text;
        failure->damaged = damaged;
    } else {
        log::Error("{}", text);
    }
    return nullptr;
}

bool SqliteKeyValueStore::Setup(std::string* reason, bool* damaged) {
    // Only an outside program can hold the lock; failing soon keeps the frame and the writes.
    sqlite3_busy_timeout(db_, 200);
    // Runs one statement and returns the first column of its first row, or an empty string when
    // there is none. nullopt means failure, with reason and damaged filled in.
    auto run = [&](const char* sql) {
        char* msg = nullptr;
        std::string firstRow;
        auto keepFirst = [](void* out, int n, char** values, char**) {
            auto* s = static_cast<std::string*>(out);
            if (s->empty() && n > 0 && values[0]) *s = values[0];
            return 0;
        };
        if (sqlite3_exec(db_, sql, keepFirst, &firstRow, &msg) != SQLITE_OK) {
            *reason = msg ? msg : sqlite3_errmsg(db_);
            const int code = sqlite3_errcode(db_);
            *damaged = code == SQLITE_CORRUPT || code == SQLITE_NOTADB;
            sqlite3_free(msg);
            return std::optional<std::string>();
        }
        return std::optional<std::string>(firstRow);
    };
    // WAL keeps the last commit whole through a kill; FULL makes each commit reach the disk.
    // Where WAL is unavailable SQLite keeps its rollback journal, which is just as safe.
    if (!run("PRAGMA journal_mode=WAL") || !run("PRAGMA synchronous=FULL")) return false;
    const auto check = run("PRAGMA quick_check");
    if (!check) return false;
    if (*check != "ok") {
        // The check lists every problem, up to a hundred lines; the first one names the damage.
        std::vector<std::string> problems;
        // Splits the result into lines. For the last line find returns npos, which min cuts to the
        // size; at then lands past the end and stops the loop. Lines starting with "***" are left
        // out unless nothing else remains.
        for (std::size_t at = 0; at < check->size();) {
            const std::size_t end = std::min(check->find('\n', at), check->size());
            std::string line = check->substr(at, end - at);
            if (!line.empty() && !line.starts_with("***")) problems.push_back(std::move(line));
            at = end + 1;
        }
        *reason = problems.empty() ? *check : problems.front();
        // Three problems read as the first one followed by "(and 2 more problems)".
        if (problems.size() > 1)
            *reason += fmt::format(" (and {} more problem{})", problems.size() - 1, problems.size() == 2 ? "" : "s");
        *damaged = true;
        return false;
    }
    // The value column has no declared type, so SQLite keeps integers, floats and text as they
    // were bound. An existing kv table is left as it is; if its columns do not fit, the prepare
    // calls below fail.
    if (!run("CREATE TABLE IF NOT EXISTS kv(key TEXT PRIMARY KEY, kind INTEGER, value)")) return false;
    auto prepare = [&](Stmt& out, const char* sql) {
        sqlite3_stmt* s = nullptr;
        if (sqlite3_prepare_v2(db_, sql, -1, &s, nullptr) != SQLITE_OK) {
            *reason = std::string("unusable kv table: ") + sqlite3_errmsg(db_);
            return false;
        }
        out.reset(s);
        return true;
    };
    return prepare(select_, "SELECT kind, value FROM kv WHERE key = ?1") &&
           prepare(upsert_, "INSERT OR REPLACE INTO kv(key, kind, value) VALUES(?1, ?2, ?3)") &&
           prepare(erase_, "DELETE FROM kv WHERE key = ?1") && prepare(eraseAll_, "DELETE FROM kv") &&
           prepare(keysFrom_, "SELECT key FROM kv WHERE key >= ?1 ORDER BY key");
}

std::string SqliteKeyValueStore::LastError() const { return sqlite3_errmsg(db_); }

std::optional<SqliteKeyValueStore::Value> SqliteKeyValueStore::Lookup(std::string_view key) const {
    // A pending entry decides the answer even when it holds nullopt, which marks a deleted key and
    // hides the table's row. It is checked before pendingDeleteAll_ so that a key set after
    // DeleteAll is found.
    if (auto it = pending_.find(key); it != pending_.end()) return it->second;
    if (pendingDeleteAll_) return std::nullopt;
    return ReadFile(key);
}

// Tells three cases apart: a missing key has exists false, a readable one has value set, and an
// unreadable one has exists true, no value, and its bytes in raw (empty for NULL).
SqliteKeyValueStore::Row SqliteKeyValueStore::ReadRow(std::string_view key) const {
    sqlite3_stmt* s = select_.get();
    BindText(s, 1, key);
    Row row;
    const int rc = sqlite3_step(s);
    if (rc == SQLITE_ROW) {
        row.exists = true;
        row.kind = sqlite3_column_int(s, 0);
        // Read before the column_text and column_blob calls, since those may convert the value and
        // the type is undefined afterwards.
        const int type = sqlite3_column_type(s, 1);
        const bool isNull = type == SQLITE_NULL;
        // Text under a numeric kind would read as 0 and lose its bytes, so it counts as unreadable.
        const bool isNumber = type == SQLITE_INTEGER || type == SQLITE_FLOAT;
        if (row.kind == kString && !isNull) {
            const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(s, 1));
            // The length comes from SQLite rather than from a terminator, so text with zero bytes
            // inside is kept whole.
            row.value = std::string(text, static_cast<std::size_t>(sqlite3_column_bytes(s, 1)));
        } else if (row.kind == kInt && isNumber) {
            row.value = static_cast<std::int64_t>(sqlite3_column_int64(s, 1));
        } else if (row.kind == kFloat && isNumber) {
            row.value = sqlite3_column_double(s, 1);
        } else if (!isNull) {
            const auto* bytes = static_cast<const char*>(sqlite3_column_blob(s, 1));
            row.raw.assign(bytes ? bytes : "", static_cast<std::size_t>(sqlite3_column_bytes(s, 1)));
        }
    } else if (rc != SQLITE_DONE) {
        log::Error("store '{}': cannot read key '{}': {}", name_, key, LastError());
    }
    // Reset ends the read that the statement holds open, and clearing the bindings drops the
    // pointer to key before the caller's text can go away.
    sqlite3_reset(s);
    sqlite3_clear_bindings(s);
    return row;
}

std::optional<SqliteKeyValueStore::Value> SqliteKeyValueStore::ReadFile(std::string_view key) const {
    Row row = ReadRow(key);
    if (row.exists && !row.value)
        log::Warn("store '{}': key '{}' has an unreadable value (kind {}); ignored", name_, key, row.kind);
    return std::move(row.value);
}

std::optional<std::string> SqliteKeyValueStore::UnreadableValue(std::string_view key) const {
    // Any pending change to the key, or a pending DeleteAll, already hides the stored row.
    if (pending_.contains(key) || pendingDeleteAll_) return std::nullopt;
    Row row = ReadRow(key);
    if (!row.exists || row.value) return std::nullopt;
    return std::move(row.raw);
}

std::vector<std::string> SqliteKeyValueStore::Keys(std::string_view prefix) const {
    // A set, so a key that is both stored and pending appears once and the result stays in byte
    // order.
    std::set<std::string, std::less<>> keys;
    if (!pendingDeleteAll_) {
        sqlite3_stmt* s = keysFrom_.get();
        BindText(s, 1, prefix);
        int rc = SQLITE_ROW;
        while ((rc = sqlite3_step(s)) == SQLITE_ROW) {
            const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(s, 0));
            std::string key(text ? text : "", static_cast<std::size_t>(sqlite3_column_bytes(s, 0)));
            // Rows arrive sorted from prefix onwards, so the first key without it ends the search:
            // for "lvl." the rows "lvl.1" and "lvl.2" are taken and "map" stops the loop. rc is
            // still SQLITE_ROW then, which the check below does not count as an error.
            if (!key.starts_with(prefix)) break;
            keys.insert(std::move(key));
        }
        if (rc != SQLITE_ROW && rc != SQLITE_DONE) log::Error("store '{}': cannot list keys: {}", name_, LastError());
        sqlite3_reset(s);
        sqlite3_clear_bindings(s);
    }
    for (const auto& [key, value] : pending_) {
        if (!key.starts_with(prefix)) continue;
        if (value)
            keys.insert(key);
        else
            keys.erase(key);
    }
    return {keys.begin(), keys.end()};
}

std::string SqliteKeyValueStore::GetString(std::string_view key, std::string_view fallback) const {
    const auto v = Lookup(key);
    if (!v) return std::string(fallback);
    if (const auto* s = std::get_if<std::string>(&*v)) return *s;
    if (const auto* i = std::get_if<std::int64_t>(&*v)) return std::to_string(*i);
    // Floats are stored as doubles, so 0.1f is kept as 0.10000000149. Narrowing to float first
    // makes it print as "0.1".
    return fmt::format("{}", static_cast<float>(std::get<double>(*v)));
}

std::int64_t SqliteKeyValueStore::GetInt(std::string_view key, std::int64_t fallback) const {
    const auto v = Lookup(key);
    if (!v) return fallback;
    if (const auto* i = std::get_if<std::int64_t>(&*v)) return *i;
    if (const auto* d = std::get_if<double>(&*v)) {
        // 2^63 is exactly representable; anything at or beyond it does not fit.
        constexpr double kLimit = 9223372036854775808.0;
        // Checked before llround, whose result is unspecified for a value that does not fit. -2^63
        // itself is allowed, as the smallest 64-bit integer.
        if (!std::isfinite(*d) || *d >= kLimit || *d < -kLimit) return fallback;
        // Halves round away from zero: 2.5 gives 3 and -2.5 gives -3.
        return std::llround(*d);
    }
    std::int64_t parsed = 0;
    // A string must be a whole integer; "2.5" gives the fallback and is not rounded.
    return ParseWhole(std::get<std::string>(*v), parsed) ? parsed : fallback;
}

float SqliteKeyValueStore::GetFloat(std::string_view key, float fallback) const {
    const auto v = Lookup(key);
    if (!v) return fallback;
    if (const auto* i = std::get_if<std::int64_t>(&*v)) return static_cast<float>(*i);
    double d = 0.0;
    if (const auto* p = std::get_if<double>(&*v))
        d = *p;
    else if (!ParseWhole(std::get<std::string>(*v), d))
        return fallback;
    const float f = static_cast<float>(d);
    // from_chars accepts "inf" and "nan", so a stored string can still end up here as a value that
    // is not finite.
    return std::isfinite(f) ? f : fallback;
}

void SqliteKeyValueStore::Set(std::string_view key, Value value) {
    pending_.insert_or_assign(std::string(key), std::optional<Value>(std::move(value)));
}

void SqliteKeyValueStore::SetString(std::string_view key, std::string_view value) { Set(key, std::string(value)); }

void SqliteKeyValueStore::SetInt(std::string_view key, std::int64_t value) { Set(key, value); }

void SqliteKeyValueStore::SetFloat(std::string_view key, float value) {
    // SQLite stores a NaN as NULL, which would come back as an unreadable value.
    if (!std::isfinite(value)) {
        log::Warn("store '{}': refused the value {} for key '{}'; it keeps its old value", name_, value, key);
        return;
    }
    Set(key, static_cast<double>(value));
}

bool SqliteKeyValueStore::Has(std::string_view key) const { return Lookup(key).has_value(); }

// Records the deletion as nullopt. Just erasing the pending entry would let the stored row show
// through again.
void SqliteKeyValueStore::Delete(std::string_view key) { pending_.insert_or_assign(std::string(key), std::nullopt); }

void SqliteKeyValueStore::DeleteAll() {
    // Earlier pending writes are covered by the deletion and can go. Later Set calls fill the map
    // again and survive, because WritePending empties the table first.
    pending_.clear();
    pendingDeleteAll_ = true;
}

bool SqliteKeyValueStore::Exec(const char* sql) { return sqlite3_exec(db_, sql, nullptr, nullptr, nullptr) == SQLITE_OK; }

bool SqliteKeyValueStore::WritePending() {
    auto stepDone = [](sqlite3_stmt* s) {
        const int rc = sqlite3_step(s);
        sqlite3_reset(s);
        sqlite3_clear_bindings(s);
        return rc == SQLITE_DONE;
    };
    // Must come before the loop, or it would wipe the rows just written.
    if (pendingDeleteAll_ && !stepDone(eraseAll_.get())) return false;
    for (const auto& [key, value] : pending_) {
        if (!value) {
            BindText(erase_.get(), 1, key);
            if (!stepDone(erase_.get())) return false;
            continue;
        }
        sqlite3_stmt* s = upsert_.get();
        BindText(s, 1, key);
        sqlite3_bind_int(s, 2, static_cast<int>(value->index()));
        if (const auto* str = std::get_if<std::string>(&*value))
            BindText(s, 3, *str);
        else if (const auto* i = std::get_if<std::int64_t>(&*value))
            sqlite3_bind_int64(s, 3, *i);
        else
            sqlite3_bind_double(s, 3, std::get<double>(*value));
        if (!stepDone(s)) return false;
    }
    return true;
}

bool SqliteKeyValueStore::Flush() {
    if (pending_.empty() && !pendingDeleteAll_) {
        lastFlushError_.clear();
        return true;
    }
    // IMMEDIATE takes the write lock at once, so a database locked by another program is noticed
    // here, after the busy timeout, and not halfway through the writes.
    if (!Exec("BEGIN IMMEDIATE")) {
        lastFlushError_ = LastError();
        log::Error("store '{}': cannot flush: {}; the writes are kept for the next flush", name_, lastFlushError_);
        return false;
    }
    if (!WritePending() || !Exec("COMMIT")) {
        // Saved before the rollback, which would replace SQLite's message.
        lastFlushError_ = LastError();
        // Some errors make SQLite roll back by itself. Autocommit is then on again and there is no
        // transaction left to end.
        if (!sqlite3_get_autocommit(db_)) Exec("ROLLBACK");
        log::Error("store '{}': cannot flush: {}; the writes are kept for the next flush", name_, lastFlushError_);
        return false;
    }
    // Reached after the commit succeeded. The failure paths above leave both members alone, so
    // reads still see the writes and the next flush sends them again.
    pending_.clear();
    pendingDeleteAll_ = false;
    lastFlushError_.clear();
    return true;
}

}  // namespace sky
