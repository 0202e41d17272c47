#pragma once
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

// Named text values under key paths such as "SOFTWARE\Drovex2", kept per user in files below
// one folder (the settings folder of the program by default). Each key is one file,
// "<folder>/SOFTWARE/Drovex2.key"; the key with the empty path is "<folder>/.key". A write
// replaces the key's file atomically, so a crash leaves either the old values or the new ones.
//
// Key paths are split at "\" and "/"; empty segments are skipped. A segment is stored with every
// byte other than letters, digits, "_", "-" and blank written as "%XX", so no key path can leave
// the folder or meet another key's file. Value names compare without regard to the case of
// ASCII letters, as the registry's do; a value keeps the spelling of its first write.
class CKeyStore {
public:
    using Value = std::pair<std::string, std::string>;

    // The store of the program's settings folder (ConfigFolder()).
    CKeyStore();
    explicit CKeyStore(std::string folder);

    // The file holding the key's values.
    std::string KeyFile(std::string_view keyPath) const;

    // Every value of the key in stored order; false when the key does not exist or cannot be read.
    bool ReadKey(std::string_view keyPath, std::vector<Value>& values) const;
    // One value; none when the key or the value is missing.
    std::optional<std::string> ReadValue(std::string_view keyPath, std::string_view name) const;

    // Creates the key when missing; true when it exists afterwards.
    bool CreateKey(std::string_view keyPath) const;
    // Sets one value, creating the key when missing.
    bool WriteValue(std::string_view keyPath, std::string_view name, std::string_view value) const;

private:
    bool WriteKey(const std::string& file, const std::vector<Value>& values) const;

    std::string m_folder;
};
