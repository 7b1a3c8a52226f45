#pragma once
// The player's stored settings: text and integer values by key, kept in "prefs.json" in the
// data folder, beside the saves. Every change is written at once, atomically, unless a Batch
// is open: then the changes are written once, when the last batch closes. A damaged file is
// kept aside as "prefs.json.damaged-<hash>" (one copy per content). A key holds one
// kind of value: setting a text over an integer replaces it, and reading a key as the other
// kind gives the fallback. Values are never logged.

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <map>
#include <string>
#include <string_view>
#include <variant>

namespace gh {

class Prefs {
public:
    static constexpr std::string_view kFileName = "prefs.json";

    explicit Prefs(std::filesystem::path file);  // reads the file now (missing: empty)
    static Prefs InMemory();                     // never touches a file (tests)
    // The settings of the current data folder; made again when the folder has changed, so a
    // reference is good until DataDir::Set is called.
    static Prefs& Default();

    bool HasKey(std::string_view key) const;
    std::string GetString(std::string_view key, std::string_view fallback = "") const;
    std::int32_t GetInt(std::string_view key, std::int32_t fallback = 0) const;
    void SetString(std::string_view key, std::string_view value);
    void SetInt(std::string_view key, std::int32_t value);
    void DeleteKey(std::string_view key);
    void DeleteAll();

    const std::filesystem::path& File() const { return file_; }

    // Holds back the writes of the changes made while it lives; the last one to close writes
    // once if anything changed.
    class Batch {
    public:
        explicit Batch(Prefs& prefs) : prefs_(prefs) { ++prefs_.batchDepth_; }
        ~Batch();
        Batch(const Batch&) = delete;
        Batch& operator=(const Batch&) = delete;

    private:
        Prefs& prefs_;
    };

    // Far beyond any real settings file; a larger one is treated as damaged.
    static constexpr std::size_t kMaxFileBytes = 1u << 20;

private:
    Prefs() = default;
    void Load();
    void Store() const;

    std::filesystem::path file_;  // empty: kept in memory only
    std::map<std::string, std::variant<std::string, std::int32_t>, std::less<>> values_;
    int batchDepth_ = 0;
    mutable bool pending_ = false;  // a change waits for its batch to close
};

}  // namespace gh
