#pragma once
#include "platform/key_store.h"

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

class CRegistry;

// Roots of key paths. The settings store has one: the machine's keys, kept per user.
enum class RegRoot { kNone, kLocalMachine };

// Access asked when a key is opened.
inline constexpr uint32_t kKeyQueryValue = 0x0001;
inline constexpr uint32_t kKeySetValue = 0x0002;
inline constexpr uint32_t kKeyCreateSubKey = 0x0004;

// Value types an entry converts between.
enum class RegType : int32_t { kNone = 0, kString = 1, kBinary = 3, kDword = 4, kMultiString = 7 };

// One cached value of a key, converting between its type and text. Assignments write the
// value to the store at once, unless the key is loading; failures are silent.
class CRegEntry {
public:
    static constexpr size_t kTextSize = 2048;

    CRegEntry(CRegistry& owner, std::string_view name);
    virtual ~CRegEntry() = default;
    CRegEntry(const CRegEntry&) = delete;
    CRegEntry& operator=(const CRegEntry&) = delete;

    // The text up to its first zero byte, at most 2047 bytes kept.
    void SetString(std::string_view text);
    void SetDword(uint32_t number);
    // Nothing at all for no bytes.
    void SetBinary(const void* bytes, size_t count);
    // Zero-separated strings; a final zero byte is not counted.
    void SetMultiString(const char* data, size_t size);

    // The value as text (up to its first zero byte); the empty text for a new entry.
    std::string GetString();
    // The strings, each followed by a zero byte, and one more zero byte; empty for another type.
    std::string GetMultiString();

    const std::string& Name() const { return m_name; }
    RegType Type() const { return m_type; }

private:
    void Store(std::string_view data);
    void ReloadWhenUncached();

    std::string m_name;
    RegType m_type = RegType::kNone;
    CRegistry& m_owner;
    uint32_t m_number = 0;
    std::string m_text;
    std::vector<unsigned char> m_bytes;
    std::vector<std::string> m_strings;
};

// One key of the settings store with a cache of its values. Each user builds one on its
// stack, opens the key, reads or writes values by name, and lets it close the key.
class CRegistry {
public:
    // Flags.
    static constexpr uint32_t kCreate = 1;       // open creates the key when missing
    static constexpr uint32_t kOpenOnDemand = 2; // reads and writes reopen the key; writes close it
    static constexpr uint32_t kNoCache = 4;      // every text read reloads all values first
    static constexpr uint32_t kLoading = 8;      // set while loading: assignments write nothing

    explicit CRegistry(uint32_t flags, CKeyStore store = CKeyStore());
    virtual ~CRegistry();
    CRegistry(const CRegistry&) = delete;
    CRegistry& operator=(const CRegistry&) = delete;

    // Opens the key; without reopen the path is stored (another path drops the cached values)
    // and every value is loaded. With reopen the stored path stays and the given one is used
    // for this opening only.
    bool Open(std::string_view subKey, RegRoot root, uint32_t access, bool reopen);
    // With open on demand and no open key, reopens the stored path; otherwise true.
    bool EnsureOpen(uint32_t access);
    // Loads every value of the key into the cache; a value whose name or data is too long for
    // the buffers is skipped.
    bool Refresh();
    // The cached value of that name (any case), a new empty one when there is none.
    CRegEntry& GetEntry(std::string_view name);

    bool IsOpen() const { return m_openKey.has_value(); }
    void Close();
    uint32_t Flags() const { return m_flags; }

private:
    friend class CRegEntry;
    bool WriteValue(std::string_view name, std::string_view data);

    // The path of the open key, or none.
    std::optional<std::string> m_openKey;
    uint32_t m_openAccess = 0;
    uint32_t m_flags;
    RegRoot m_root = RegRoot::kNone;
    std::optional<std::string> m_subKey;
    std::vector<std::unique_ptr<CRegEntry>> m_entries;
    CKeyStore m_store;
};
