#pragma once
// Typed key-value preferences kept in memory and written to one SQLite database (WAL) on
// Save, in one transaction: a value reaches the disk only on Save. The transaction and its
// disk flush run on the store's writer thread, never in the caller's frame; Flush waits for
// them (a quit, a pause), and the store runs what is queued before it closes. Each key holds one
// type; reading it as another type gives the default. An integer beyond an int or a real beyond a
// float reads as the nearest one it holds, logged with its key. A damaged database is renamed aside
// (logged) and replaced by an empty one, so the game starts as on a fresh install.
// Main thread only.
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>
#include <variant>

#include "engine/prefs/WriteQueue.h"

namespace engine {

class SqliteDatabase;

class PreferencesStore {
public:
    // A store that lives in memory only (tests, runs without a data directory).
    static constexpr const char* kInMemory = ":memory:";

    // Opens or creates the database and loads every value.
    explicit PreferencesStore(std::string path);
    ~PreferencesStore();
    PreferencesStore(const PreferencesStore&) = delete;
    PreferencesStore& operator=(const PreferencesStore&) = delete;

    int GetInt(std::string_view key, int fallback = 0) const;
    float GetFloat(std::string_view key, float fallback = 0.f) const;
    std::string GetString(std::string_view key, std::string_view fallback = {}) const;
    void SetInt(std::string_view key, int value) { Set(key, value); }
    void SetFloat(std::string_view key, float value) { Set(key, value); }
    void SetString(std::string_view key, std::string_view value) { Set(key, std::string(value)); }
    bool HasKey(std::string_view key) const { return values_.find(key) != values_.end(); }
    enum class Kind { None, Int, Float, Text };
    Kind KindOf(std::string_view key) const;
    // The stored value as a log line shows it (texts in quotes), whatever its type.
    std::optional<std::string> StoredText(std::string_view key) const;
    void DeleteKey(std::string_view key);
    void DeleteAll();
    // Hands every change since the last Save to the writer thread. A write that fails is
    // logged and its changes kept for the next Save. False when nothing can be written: the
    // database could not be opened, or the last write failed.
    bool Save();
    // Waits until what was saved so far is on the disk; false when some of it could not be.
    bool Flush();
    // Runs `write` on the writer thread after the saves made so far: a file that must never
    // be newer on the disk than the preferences it goes with.
    void QueueWrite(std::function<void()> write) { writer_.Queue(std::move(write)); }

    const std::string& Path() const { return path_; }

private:
    using Value = std::variant<int, float, std::string>;
    // Changes not yet on the disk: a value to write, or nullopt for a deleted key.
    struct Unwritten {
        std::map<std::string, std::optional<Value>, std::less<>> changes;
        bool clearAll = false;
        bool Empty() const { return !clearAll && changes.empty(); }
        // Lays newer changes over these.
        void Take(Unwritten newer);
    };

    void Set(std::string_view key, Value value);
    static std::string StoredText(const Value& value);
    template <class T>
    const T* Find(std::string_view key) const;
    enum class Opened { Ok, Damaged, Unavailable };
    // Opens the file, checks it, loads it; on failure `reason` says what is wrong.
    Opened OpenAndLoad(std::string& reason);
    bool CheckIntegrity();
    bool Load();
    void ReplaceDamaged(const std::string& reason);
    // On the writer thread.
    void Commit();
    bool WriteChanges(const Unwritten& batch);

    std::string path_;
    // The writer thread's alone once the store is open.
    std::unique_ptr<SqliteDatabase> db_;
    std::map<std::string, Value, std::less<>> values_;
    Unwritten unsaved_;  // since the last Save
    std::mutex mutex_;
    Unwritten queued_;           // saved, waiting for the writer; guarded by mutex_
    bool commitQueued_ = false;  // guarded by mutex_
    bool failed_ = false;        // the last write; guarded by mutex_
    // Last: it finishes its writes before anything they use is gone.
    WriteQueue writer_;
};

}  // namespace engine
