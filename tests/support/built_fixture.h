#pragma once
#include <string>

// A fixture that the build makes from tests/fixtures/, by its file name.
inline std::string FixturePdf(const std::string& file)
{
    return std::string(RIV_BINARY_DIR) + "/fixtures/" + file;
}
