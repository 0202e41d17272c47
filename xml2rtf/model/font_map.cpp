#include "xml2rtf/model/font_map.h"

#include "platform/font_catalog.h"
#include "platform/key_store.h"
#include "platform/paths.h"
#include "platform/program_folders.h"
#include "platform/text_file.h"
#include "xml2rtf/base/current_job.h"

#include <filesystem>
#include <system_error>

std::string g_fontMapFolder;

namespace {

constexpr const char* kFontMapFileName = "xml2rtffont.map";

constexpr size_t kRegistryBufferSize = 260;

std::string_view TrimWhite(std::string_view text)
{
    auto white = [](char c) { return c == ' ' || (c >= '\t' && c <= '\r'); };
    while (!text.empty() && white(text.front()))
        text.remove_prefix(1);
    while (!text.empty() && white(text.back()))
        text.remove_suffix(1);
    return text;
}

// Where no setting names the map's folder, the map shipped beside the program serves: here no
// installer writes the setting, and the common Windows faces are rarely installed.
std::string FindFontMapFolder()
{
    std::string folder = ReadRegistryString(g_fontMapRegKey, "DLL_FONT");
    if (folder.empty()) {
        std::string shipped = ProgramFolder();
        std::error_code ec;
        if (std::filesystem::is_regular_file(JoinPath(shipped, kFontMapFileName), ec))
            folder = shipped;
    }
    return folder;
}

} // namespace

// The whole name is compared, also beyond the 31 characters a face-name field used to hold:
// fontconfig's family names have no such limit.
bool IsFontInstalled(std::string_view face)
{
    return !face.empty() && InstalledFonts().HasFamily(face);
}

bool LookupFontMap(std::string_view name, std::string& face)
{
    if (g_fontMapFolder.empty())
        g_fontMapFolder = FindFontMapFolder();
    if (g_fontMapFolder.empty()) {
        face.clear();
        return false;
    }
    std::string path = JoinPath(g_fontMapFolder, kFontMapFileName);
    face = TrimWhite(ReadFontMapValue(path, name));
    return !face.empty();
}

std::string ReadFontMapValue(const std::string& path, std::string_view name)
{
    std::string result;
    if (path.empty())
        return result;
    CTextFile file;
    if (!file.Open(path, CTextFile::Mode::Read))
        return result;
    std::string key(name);
    key += '=';
    std::string line;
    while (file.ReadString(line))
        if (!line.empty() && line.compare(0, key.size(), key) == 0)
            result.append(line, key.size());
    return result;
}

std::string ReadRegistryString(std::string_view subKey, std::string_view valueName)
{
    std::optional<std::string> value = CKeyStore().ReadValue(subKey, valueName);
    if (!value || value->size() >= kRegistryBufferSize)
        return {};
    // The buffer held a zero-terminated text.
    return value->substr(0, value->find('\0'));
}
