/*
 * Keeps a cache of one key's values as CRegEntry objects owned by a CRegistry, and writes each
 * assignment through to the CKeyStore. A first Open records the key path and calls Refresh, which
 * reads every value and passes it to GetEntry(...).SetString while kLoading stops those
 * assignments from writing back. Entries reach the store through their owner's WriteValue; under
 * kOpenOnDemand the key is reopened first and closed after. Under kNoCache each text read reloads
 * the whole key first. Every value goes out as text: a number as its decimal digits, binary or
 * multi-string data as raw bytes.
 */
#include "app/core/registry.h"

#include "platform/ascii_case.h"

#include <filesystem>
#include <system_error>

namespace {

// The buffers values are enumerated with: a name of at most 259 bytes, data of at most 2048.
constexpr size_t kNameBufferSize = 260;
constexpr size_t kDataBufferSize = 2048;

// Cuts text at its first zero byte, so "ab\0c" gives "ab"; with no zero byte, find gives npos and
// the whole text stays.
std::string_view UpToZero(std::string_view text)
{
    return text.substr(0, text.find('\0'));
}

} // namespace

// The name keeps at most kTextSize - 1 bytes, that is 2047.
CRegEntry::CRegEntry(CRegistry& owner, std::string_view name)
    : m_name(name.substr(0, kTextSize - 1)), m_owner(owner)
{
}

void CRegEntry::Store(std::string_view data)
{
    CRegistry& reg = m_owner;
    const bool onDemand = reg.m_flags & CRegistry::kOpenOnDemand;
    // Nothing is written while the owner loads or for an entry with no name. Under open on demand
    // the key is reopened with set-value access first, and closed afterwards whether or not
    // anything was written.
    if (!(reg.m_flags & CRegistry::kLoading) && !m_name.empty()) {
        const bool open = onDemand ? reg.EnsureOpen(kKeySetValue) : reg.IsOpen();
        if (open)
            reg.WriteValue(m_name, data);
    }
    if (onDemand)
        reg.Close();
}

void CRegEntry::SetString(std::string_view text)
{
    // The store gets the whole text up to its zero byte, while the cached copy keeps at most 2047
    // bytes.
    text = UpToZero(text);
    m_type = RegType::kString;
    m_text = text.substr(0, kTextSize - 1);
    Store(text);
}

void CRegEntry::SetDword(uint32_t number)
{
    m_type = RegType::kDword;
    m_number = number;
    // The store keeps text: the number is kept as its decimal digits.
    Store(std::to_string(number));
}

void CRegEntry::SetBinary(const void* bytes, size_t count)
{
    // No bytes leaves the entry's type and data as they were and writes nothing.
    if (count == 0)
        return;
    m_type = RegType::kBinary;
    const auto* first = static_cast<const unsigned char*>(bytes);
    Store(std::string_view(static_cast<const char*>(bytes), count));
    m_bytes.assign(first, first + count);
}

void CRegEntry::SetMultiString(const char* data, size_t size)
{
    m_type = RegType::kMultiString;
    m_strings.clear();
    // Example: "a\0bc\0\0" of size 6 drops its last zero byte and splits into "a" and "bc". A size
    // of 2 or less keeps no strings but is still stored.
    if (size > 2) {
        std::string_view rest(data, size);
        if (rest.back() == '\0')
            rest.remove_suffix(1);
        size_t start = 0;
        while (start < rest.size()) {
            size_t end = rest.find('\0', start);
            if (end == std::string_view::npos)
                end = rest.size();
            m_strings.emplace_back(rest.substr(start, end - start));
            start = end + 1;
        }
    }
    Store(std::string_view(data, size));
}

void CRegEntry::ReloadWhenUncached()
{
    CRegistry& reg = m_owner;
    // Reloads only under kNoCache, never while loading, and never for an entry without a name.
    if (!(reg.m_flags & CRegistry::kNoCache) || (reg.m_flags & CRegistry::kLoading) || m_name.empty())
        return;
    const bool open = (reg.m_flags & CRegistry::kOpenOnDemand) ? reg.EnsureOpen(kKeyQueryValue) : reg.IsOpen();
    if (open)
        reg.Refresh();
}

std::string CRegEntry::GetString()
{
    ReloadWhenUncached();
    switch (m_type) {
    case RegType::kBinary: {
        const size_t n = std::min(m_bytes.size(), kTextSize - 1);
        m_text.assign(reinterpret_cast<const char*>(m_bytes.data()), n);
        break;
    }
    case RegType::kDword: m_text = std::to_string(m_number); break;
    case RegType::kMultiString: m_text = GetMultiString(); break;
    case RegType::kString: break;
    case RegType::kNone: m_text.clear(); break;
    }
    return std::string(UpToZero(m_text));
}

std::string CRegEntry::GetMultiString()
{
    if (m_type != RegType::kMultiString)
        return {};
    ReloadWhenUncached();
    std::string out;
    for (const std::string& s : m_strings) {
        // Each string and its zero byte, leaving room for the closing zero byte.
        if (out.size() + s.size() + 2 > kTextSize)
            break;
        out += s;
        out += '\0';
    }
    out += '\0';
    return out;
}

CRegistry::CRegistry(uint32_t flags, CKeyStore store) : m_flags(flags), m_store(std::move(store)) {}

CRegistry::~CRegistry()
{
    Close();
}

void CRegistry::Close()
{
    m_openKey.reset();
    m_openAccess = 0;
}

bool CRegistry::Open(std::string_view subKey, RegRoot root, uint32_t access, bool reopen)
{
    if (!reopen) {
        // A different key, compared without regard to case, empties the cache, since the entries
        // hold the old key's values.
        if (!m_subKey || !EqualsNoCase(*m_subKey, subKey)) {
            m_entries.clear();
            m_subKey = std::string(subKey);
        }
        m_root = root;
    }
    Close();

    // A first open on demand asks only query and create access; later writes reopen through
    // EnsureOpen with set-value access.
    if ((m_flags & kOpenOnDemand) && !reopen)
        access = kKeyQueryValue | kKeyCreateSubKey;
    else if (m_flags & kCreate)
        access |= kKeyCreateSubKey;

    if (root == RegRoot::kNone)
        return false;
    const std::string path(subKey);
    if (m_flags & kCreate) {
        if (!m_store.CreateKey(path))
            return false;
    } else {
        std::error_code ec;
        if (!std::filesystem::is_regular_file(m_store.KeyFile(path), ec))
            return false;
    }
    m_openKey = path;
    m_openAccess = access;
    // A reopen only restores the open key; a first open loads every value.
    return reopen ? true : Refresh();
}

bool CRegistry::EnsureOpen(uint32_t access)
{
    if (!IsOpen() && (m_flags & kOpenOnDemand))
        return Open(m_subKey.value_or(std::string()), m_root, access, true);
    return true;
}

bool CRegistry::Refresh()
{
    if ((m_flags & kOpenOnDemand) && !EnsureOpen(kKeyQueryValue))
        return false;
    std::vector<CKeyStore::Value> values;
    if (!IsOpen() || !(m_openAccess & kKeyQueryValue) || !m_store.ReadKey(*m_openKey, values))
        return false;

    const uint32_t saved = m_flags;
    // Clearing open on demand keeps EnsureOpen and Store from reopening or closing the key
    // mid-load, and kLoading stops each SetString from writing back.
    m_flags = (m_flags & ~kOpenOnDemand) | kLoading;
    for (const CKeyStore::Value& value : values) {
        // A string's data holds its terminating zero byte.
        if (value.first.size() >= kNameBufferSize || value.second.size() + 1 > kDataBufferSize)
            continue;
        GetEntry(value.first).SetString(value.second);
    }
    m_flags = saved;
    if (m_flags & kOpenOnDemand)
        Close();
    return true;
}

CRegEntry& CRegistry::GetEntry(std::string_view name)
{
    // Searched newest first, without regard to case. A miss appends a new empty entry; its address
    // stays fixed as the vector grows, since entries live behind unique pointers.
    for (auto it = m_entries.rbegin(); it != m_entries.rend(); ++it)
        if (EqualsNoCase((*it)->Name(), name))
            return **it;
    m_entries.push_back(std::make_unique<CRegEntry>(*this, name));
    return *m_entries.back();
}

bool CRegistry::WriteValue(std::string_view name, std::string_view data)
{
    if (!m_openKey || !(m_openAccess & kKeySetValue))
        return false;
    return m_store.WriteValue(*m_openKey, name, data);
}
