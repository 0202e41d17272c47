#pragma once
#include <cstdint>
#include <string_view>

// Tells the current job's parameters that a picture of the page being converted is left out:
// "Page 3, picture 2 left out: <reason>." picture counts the page's pictures from 1, in the
// order they are painted.
void ReportPictureLeftOut(int32_t picture, std::string_view reason);
