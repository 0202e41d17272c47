#include "app/core/stored_settings.h"

#include "app/core/my_convert_para.h"
#include "app/core/registry.h"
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
    if (!ReadStoredSettings(settings)) {
        para.m_strLogDir = DefaultLogDir();
        return false;
    }
    ApplySettings(settings, para);
    return true;
}

std::string DefaultLogDir()
{
    return StateFolder() + "/";
}
