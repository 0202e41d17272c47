#include "app/core/page_range.h"

#include "xml2rtf/base/convert_para.h"

#include <algorithm>
#include <cstdlib>
#include <iterator>
#include <string>
#include <vector>

namespace {

// The non-empty pieces of text between separators.
std::vector<std::string_view> Tokens(std::string_view text, char separator)
{
    std::vector<std::string_view> tokens;
    size_t start = 0;
    while (start <= text.size()) {
        size_t end = text.find(separator, start);
        if (end == std::string_view::npos)
            end = text.size();
        if (end > start)
            tokens.push_back(text.substr(start, end - start));
        start = end + 1;
    }
    return tokens;
}

// atoi: leading blanks, a sign, digits; 0 when there are none.
int32_t NumberOf(std::string_view token)
{
    return static_cast<int32_t>(std::atoi(std::string(token).c_str()));
}

} // namespace

void ParsePageRange(std::string_view text, CConvertPara& para)
{
    int32_t* list = para.m_nPageList;
    constexpr int kSize = CConvertPara::kPageListSize;
    std::fill(list, list + kSize, 0);
    int count = 0;
    for (std::string_view token : Tokens(text, ',')) {
        if (count >= kSize)
            break;
        const std::vector<std::string_view> parts = Tokens(token, '-');
        if (parts.size() == 1 && parts[0] == token) {
            list[count++] = NumberOf(token);
            continue;
        }
        const int32_t first = parts.empty() ? 0 : NumberOf(parts[0]);
        const int32_t last = parts.size() < 2 ? 0 : NumberOf(parts[1]);
        // 64-bit, so a last page of INT32_MAX ends the loop.
        for (int64_t page = first; page <= last && count < kSize; ++page)
            list[count++] = static_cast<int32_t>(page);
    }
}

bool SelectsAnyPage(const CConvertPara& para)
{
    return std::any_of(std::begin(para.m_nPageList), std::end(para.m_nPageList), [](int32_t page) { return page > 0; });
}
