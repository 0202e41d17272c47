#pragma once
#include <cstdint>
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
// Otherwise the settings keep their values and the log folder becomes DefaultLogDir(). Either
// way the finish choice follows the stored AutoOpen, as the settings dialog shows it.
bool LoadStoredSettings(MyConvertPara& para);
// The folder of the log file, with a trailing "/": "log/" in the program's writable folder.
std::string DefaultLogDir();

// The values a start-up gives the settings; the settings dialog shows them for values never
// stored.
StoredSettings StartupSettings();
// Every empty text of settings becomes its start-up value.
void FillEmptyWithStartup(StoredSettings& settings);

// The items the settings dialog offers for the settings that choose between texts.
inline constexpr const char* kYesNoItems[] = {"Yes", "No"};
inline constexpr const char* kLayoutItems[] = {"Flowing Text", "Text in Texts", "Text with Styles", "Plain Text"};

// What a stored text means, read as the settings dialog reads it: the first item that begins
// with it, letters compared without regard to case; an empty text, or one that begins no item,
// is the start-up value.
// "AutoOpen": true when the finish dialog follows a run, false for the message.
bool ShowsFinishDialog(const std::string& autoOpen);
// "Layout": the job mode, which is the layout mode of the RTF: 0 flowing text, 1 each line in
// a frame at its place, 2 paragraphs of styled text, 3 plain paragraphs (2 and 3 without
// drawings and pictures).
int32_t JobModeOf(const std::string& layout);
// "ImageFilter" ("Discard Images"): true leaves every picture out.
bool DiscardsImages(const std::string& imageFilter);
// The log folder of the "LogDir" text: the text, or DefaultLogDir() when it is empty.
std::string LogFolderOf(const std::string& logDir);
