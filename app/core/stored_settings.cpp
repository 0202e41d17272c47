/*
 * Moves the seven settings between the key at kSettingsKey and MyConvertPara, and reads what their
 * texts mean. The kValues table pairs each value name with a StoredSettings field through a member
 * pointer, so reading, writing and filling empty fields all walk one table in one order. Reads
 * open the key on demand, load all its values and take each one as text. Writes create the key
 * when it is missing and store each value as a string at once.
 */
#include "app/core/stored_settings.h"

#include "app/core/my_convert_para.h"
#include "app/core/registry.h"
#include "platform/ascii_case.h"
#include "platform/program_folders.h"

#include <array>
#include <utility>

namespace {

using Field = std::string StoredSettings::*;

// Value names in the order the settings are written.
constexpr std::array<std::pair<const char*, Field>, 7> kValues{{
    {"DocFormat", &StoredSettings::docFormat},
    {"AutoOpen", &StoredSettings::autoOpen},
    {"Language", &StoredSettings::language},
    {"LogDir", &StoredSettings::logDir},
    {"Layout", &StoredSettings::layout},
    {"ImageFilter", &StoredSettings::imageFilter},
    {"Preserve", &StoredSettings::preserve},
}};

} // namespace

bool ReadStoredSettings(StoredSettings& settings)
{
    // A first open (reopen false) loads every value into the cache and then closes the key again,
    // so the texts below come from the cache.
    CRegistry reg(CRegistry::kOpenOnDemand);
    if (!reg.Open(kSettingsKey, RegRoot::kLocalMachine, kKeyQueryValue, false))
        return false;
    for (const auto& [name, field] : kValues)
        settings.*field = reg.GetEntry(name).GetString();
    return true;
}

void WriteStoredSettings(const StoredSettings& settings)
{
    CRegistry reg(CRegistry::kCreate);
    // Opened as a reopen, so nothing is loaded first and each SetString writes at once.
    if (!reg.Open(kSettingsKey, RegRoot::kLocalMachine, kKeySetValue | kKeyQueryValue, true))
        return;
    for (const auto& [name, field] : kValues)
        reg.GetEntry(name).SetString(settings.*field);
}

void WriteStoredDocFormat(const std::string& docFormat)
{
    CRegistry reg(CRegistry::kCreate);
    if (reg.Open(kSettingsKey, RegRoot::kLocalMachine, kKeySetValue | kKeyQueryValue, true))
        reg.GetEntry("DocFormat").SetString(docFormat);
}

StoredSettings SettingsOf(const MyConvertPara& para)
{
    return {para.m_strDocFormat, para.m_strAutoOpen,    para.m_strLanguage, para.m_strLogDir,
            para.m_strLayout,    para.m_strImageFilter, para.m_strPreserve};
}

void ApplySettings(const StoredSettings& settings, MyConvertPara& para)
{
    para.m_strDocFormat = settings.docFormat;
    para.m_strAutoOpen = settings.autoOpen;
    para.m_strLanguage = settings.language;
    para.m_strLogDir = settings.logDir;
    para.m_strLayout = settings.layout;
    para.m_strImageFilter = settings.imageFilter;
    para.m_strPreserve = settings.preserve;
}

bool LoadStoredSettings(MyConvertPara& para)
{
    StoredSettings settings;
    const bool opened = ReadStoredSettings(settings);
    if (opened)
        ApplySettings(settings, para);
    else
        para.m_strLogDir = DefaultLogDir();
    // After a failed read, AutoOpen keeps para's own text, and the finish choice follows that
    // text.
    para.m_bShowFinish = ShowsFinishDialog(para.m_strAutoOpen) ? 1 : 0;
    return opened;
}

std::string DefaultLogDir()
{
    return StateFolder() + "/log/";
}

StoredSettings StartupSettings()
{
    return {"doc", "Yes", "English", DefaultLogDir(), "FLOWING", "No", "Yes"};
}

void FillEmptyWithStartup(StoredSettings& settings)
{
    const StoredSettings startup = StartupSettings();
    for (const auto& [name, field] : kValues)
        if ((settings.*field).empty())
            settings.*field = startup.*field;
}

namespace {

// The index of the first item that begins with text (letters compared without regard to case);
// fallback for an empty text or one that begins none.
template <size_t N>
size_t ItemOf(const std::string& text, const char* const (&items)[N], size_t fallback)
{
    if (text.empty())
        return fallback;
    // Example: "te" against kLayoutItems gives 1, since "text in texts" is the first lowered item
    // that begins with it; "x" gives the fallback.
    const std::string wanted = LowerAscii(text);
    for (size_t i = 0; i < N; ++i)
        if (LowerAscii(items[i]).starts_with(wanted))
            return i;
    return fallback;
}

} // namespace

bool ShowsFinishDialog(const std::string& autoOpen)
{
    // An empty text gives 0, the Yes item, so the finish dialog shows by default; "n" gives 1.
    return ItemOf(autoOpen, kYesNoItems, 0) == 0;
}

int32_t JobModeOf(const std::string& layout)
{
    return static_cast<int32_t>(ItemOf(layout, kLayoutItems, 0));
}

bool DiscardsImages(const std::string& imageFilter)
{
    // Fallback 1 makes an empty or unknown text mean No, so pictures are kept.
    return ItemOf(imageFilter, kYesNoItems, 1) == 0;
}

std::string LogFolderOf(const std::string& logDir)
{
    return logDir.empty() ? DefaultLogDir() : logDir;
}
