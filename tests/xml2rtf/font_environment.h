#pragma once
#include "tests/support/fake_fonts.h"
#include "tests/support/scoped_env.h"
#include "tests/support/temp_folder.h"
#include "platform/key_store.h"
#include "xml2rtf/base/current_job.h"
#include "xml2rtf/model/font_map.h"

#include <initializer_list>
#include <string>

// What font resolution depends on, for one test: the installed faces (a fake catalogue), a
// settings store of its own (no "DLL_FONT" until SetMapLines), a program folder without a
// shipped map (until SetShippedMapLines) and a font-map folder not yet looked up.
class FontEnvironment {
public:
    explicit FontEnvironment(std::initializer_list<const char*> installed)
        : m_fonts(installed), m_config("config"), m_program("program"),
          m_env("RIVIZERIZ_CONFIG_DIR", m_config.Path().c_str()),
          m_programEnv("RIVIZERIZ_PROGRAM_DIR", m_program.Path().c_str())
    {
        g_fontMapFolder.clear();
        g_fontMapRegKey.clear();
    }
    ~FontEnvironment()
    {
        g_fontMapFolder.clear();
        g_fontMapRegKey.clear();
    }

    // A font map file of these lines, in a folder named by "DLL_FONT".
    void SetMapLines(const std::string& lines)
    {
        m_config.Write("xml2rtffont.map", lines);
        CKeyStore().WriteValue(g_fontMapRegKey, "DLL_FONT", m_config.Path());
    }

    // A font map file of these lines shipped in the program's folder.
    void SetShippedMapLines(const std::string& lines) { m_program.Write("xml2rtffont.map", lines); }
    const std::string& ProgramFolderPath() const { return m_program.Path(); }

    CFontCatalog& Fonts() { return m_fonts.Catalog(); }

private:
    ScopedFakeFonts m_fonts;
    TempFolder m_config;
    TempFolder m_program;
    ScopedEnv m_env;
    ScopedEnv m_programEnv;
};
