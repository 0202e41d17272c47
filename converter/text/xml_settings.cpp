/*
 * Holds the extraction's changeable page range and image word, and picks an image type by
 * substring, with png as the default.
 */
#include "converter/text/xml_settings.h"

int g_xmlFirstPage = 1;
int g_xmlLastPage = 1;
std::string g_xmlImageExt;

std::string ChooseImageExtension(const std::string& word)
{
    static const char* const kTypes[] = {"png", "jpeg", "bmp", "pcx", "tiff", "pbm"};
    for (const char* type : kTypes) {
        if (word.find(type) != std::string::npos)
            return type;
    }
    return "png";
}
