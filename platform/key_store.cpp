/*
 * Stores named text values in one file per key below a folder, with each key path segment
 * percent-encoded into a file name. Reads parse "name=value" lines with backslash escapes.
 * WriteValue reads the whole key, replaces or appends one value, and rewrites the file. WriteKey
 * writes a fresh temporary beside the target, syncs it and renames it over the old file.
 */
#include "platform/key_store.h"

#include "platform/ascii_case.h"
#include "platform/paths.h"
#include "platform/program_folders.h"

#include <cerrno>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <system_error>
#include <unistd.h>

namespace {

bool IsPlainSegmentByte(unsigned char c)
{
    // A dot or slash is encoded, so no segment can become ".." or cross into another folder.
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_' ||
           c == '-' || c == ' ';
}

void AppendSegment(std::string& path, std::string_view segment)
{
    static const char hex[] = "0123456789ABCDEF";
    for (unsigned char c : segment) {
        if (IsPlainSegmentByte(c)) {
            path += static_cast<char>(c);
        } else {
            path += '%';
            path += hex[c >> 4];
            path += hex[c & 15];
        }
    }
}

// One value per line, "name=value"; line ends, backslashes and NULs inside are escaped, and so
// is "=" inside a name.
void AppendEscaped(std::string& out, std::string_view text, bool isName)
{
    for (char c : text) {
        switch (c) {
        case '\\': out += "\\\\"; break;
        case '\n': out += "\\n"; break;
        case '\r': out += "\\r"; break;
        case '\0': out += "\\0"; break;
        // Escaped in a name only, because the first unescaped "=" on a line ends the name.
        case '=':
            if (isName) {
                out += "\\=";
                break;
            }
            [[fallthrough]];
        default: out += c;
        }
    }
}

char Unescaped(char c)
{
    switch (c) {
    case 'n': return '\n';
    case 'r': return '\r';
    case '0': return '\0';
    default: return c;
    }
}

bool ParseLine(std::string_view line, CKeyStore::Value& value)
{
    std::string* target = &value.first;
    value.first.clear();
    value.second.clear();
    bool inName = true;
    for (size_t i = 0; i < line.size(); ++i) {
        char c = line[i];
        // A trailing lone backslash fails this test and is kept literally.
        if (c == '\\' && i + 1 < line.size()) {
            *target += Unescaped(line[++i]);
        } else if (c == '=' && inName) {
            inName = false;
            target = &value.second;
        } else {
            *target += c;
        }
    }
    // A line with no unescaped "=" is not a value, and ReadKey skips it.
    return !inName;
}

} // namespace

CKeyStore::CKeyStore() : m_folder(ConfigFolder()) {}

CKeyStore::CKeyStore(std::string folder) : m_folder(std::move(folder)) {}

std::string CKeyStore::KeyFile(std::string_view keyPath) const
{
    std::string file = m_folder;
    bool any = false;
    size_t start = 0;
    // Using <= lets the loop reach a final segment. Empty segments are skipped, so "/A//B" gives
    // "<folder>/A/B.key".
    while (start <= keyPath.size()) {
        size_t end = keyPath.find_first_of("\\/", start);
        if (end == std::string_view::npos)
            end = keyPath.size();
        if (end > start) {
            file += kPathSeparator;
            AppendSegment(file, keyPath.substr(start, end - start));
            any = true;
        }
        start = end + 1;
    }
    // With no segment at all, the file is "<folder>/.key", which still lies inside the folder.
    if (!any)
        file += kPathSeparator;
    file += ".key";
    return file;
}

bool CKeyStore::ReadKey(std::string_view keyPath, std::vector<Value>& values) const
{
    values.clear();
    std::ifstream in(KeyFile(keyPath), std::ios::binary);
    if (!in)
        return false;
    std::string line;
    Value value;
    while (std::getline(in, line))
        if (ParseLine(line, value))
            values.push_back(value);
    // Reaching end of file sets failbit, not badbit, so only a real read error returns false.
    return !in.bad();
}

std::optional<std::string> CKeyStore::ReadValue(std::string_view keyPath, std::string_view name) const
{
    std::vector<Value> values;
    if (!ReadKey(keyPath, values))
        return std::nullopt;
    for (const Value& value : values)
        if (EqualsNoCase(value.first, name))
            return value.second;
    return std::nullopt;
}

bool CKeyStore::CreateKey(std::string_view keyPath) const
{
    std::string file = KeyFile(keyPath);
    std::error_code ec;
    if (std::filesystem::is_regular_file(file, ec))
        return true;
    return WriteKey(file, {});
}

bool CKeyStore::WriteValue(std::string_view keyPath, std::string_view name, std::string_view value) const
{
    std::vector<Value> values;
    // A missing or unreadable key reads as empty, so the write leaves just this value.
    ReadKey(keyPath, values);
    bool replaced = false;
    for (Value& existing : values) {
        // The first case-insensitive match is replaced and keeps its stored spelling.
        if (EqualsNoCase(existing.first, name)) {
            existing.second = value;
            replaced = true;
            break;
        }
    }
    if (!replaced)
        values.emplace_back(std::string(name), std::string(value));
    return WriteKey(KeyFile(keyPath), values);
}

bool CKeyStore::WriteKey(const std::string& file, const std::vector<Value>& values) const
{
    std::string text;
    for (const Value& value : values) {
        AppendEscaped(text, value.first, true);
        text += '=';
        AppendEscaped(text, value.second, false);
        text += '\n';
    }

    std::error_code ec;
    std::filesystem::create_directories(FolderOf(file), ec);
    std::string temp = file + ".XXXXXX";
    // mkstemp creates a unique file exclusively in the target's folder, so the rename stays on one
    // file system.
    int fd = mkstemp(temp.data());
    if (fd < 0)
        return false;
    bool ok = true;
    for (size_t done = 0; ok && done < text.size();) {
        ssize_t n = write(fd, text.data() + done, text.size() - done);
        // A write interrupted by a signal is retried. A zero or negative count otherwise ends the
        // loop as a failure.
        if (n < 0 && errno == EINTR)
            continue;
        ok = n > 0;
        if (ok)
            done += static_cast<size_t>(n);
    }
    // On disk before the rename, so the rename never exposes a half-written file.
    ok = ok && fsync(fd) == 0;
    // close runs even after a failed write or sync, and its own failure also fails the write.
    ok = close(fd) == 0 && ok;
    ok = ok && std::rename(temp.c_str(), file.c_str()) == 0;
    // On any failure the temporary is removed and the old key file stays as it was.
    if (!ok)
        unlink(temp.c_str());
    return ok;
}
