#pragma once
#include <string>

// Process-wide settings of the text extraction. All but the page range and the image word are
// fixed: one XML file for the whole document, runs in drawing order, positioned output.
extern int g_xmlFirstPage;
extern int g_xmlLastPage;
// The image type word handed to the extraction, at most kImageExtMax characters.
extern std::string g_xmlImageExt;

inline constexpr int g_xmlKeepOrder = 1;
inline constexpr int g_xmlLayoutMode = 1;
inline constexpr double g_xmlScale = 1.5;
inline constexpr int g_xmlSingleFile = 1;
inline constexpr int g_xmlOutput = 1;
inline constexpr const char* g_xmlEncoding = "Latin1";

inline constexpr size_t kImageExtMax = 39;

// The first known image type word found anywhere inside the given word, else "png".
std::string ChooseImageExtension(const std::string& word);
