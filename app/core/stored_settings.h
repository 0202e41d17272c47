#pragma once
#include <string>

class MyConvertPara;

// The key of the program's settings below the machine's root.
inline constexpr const char* kSettingsKey = "SOFTWARE\\Drovex2";

// The seven stored settings, as the registry values of the same names hold them.
struct StoredSettings {
    std::string docFormat;   // "DocFormat"
    std::string autoOpen;    // "AutoOpen"
    std::string language;    // "Language"
    std::string logDir;      // "LogDir"
    std::string layout;      // "Layout"
    std::string imageFilter; // "ImageFilter"
    std::string preserve;    // "Preserve"
};

// Reads the seven values (a missing one gives the empty text); false, leaving settings as
// they were, when the key does not open.
bool ReadStoredSettings(StoredSettings& settings);
// Writes the seven values in order, creating the key when missing; silent when it fails.
void WriteStoredSettings(const StoredSettings& settings);
// Writes "DocFormat" alone, as each click of a format button does.
void WriteStoredDocFormat(const std::string& docFormat);

StoredSettings SettingsOf(const MyConvertPara& para);
void ApplySettings(const StoredSettings& settings, MyConvertPara& para);

// The conversion page's load of the stored settings into para: true when the key opened.
// Otherwise the settings keep their values and the log folder becomes DefaultLogDir().
bool LoadStoredSettings(MyConvertPara& para);
// The program's writable folder with a trailing "/": the log folder's parent.
std::string DefaultLogDir();
