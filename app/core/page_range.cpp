/*
 * Reads page-range texts into the fixed page list of CConvertPara and reports on them. Tokens
 * splits at a separator and drops empty pieces; PagesOf reads one comma token as a first page, a
 * last page and whether it is open. PageListOf expands the tokens in order, keeping duplicates,
 * until kPageListSize entries are full. IsReadablePageRange checks a text strictly. PagesLeftOut
 * rebuilds what the text asks for without the limit, merges it and compares it with the list and
 * the page count.
 */
#include "app/core/page_range.h"

#include "xml2rtf/base/convert_para.h"

#include <algorithm>
#include <cstdlib>
#include <iterator>
#include <set>
#include <string>
#include <utility>
#include <vector>

namespace {

// The non-empty pieces of text between separators.
std::vector<std::string_view> Tokens(std::string_view text, char separator)
{
    std::vector<std::string_view> tokens;
    size_t start = 0;
    // Testing start <= size still reads the last piece: "a,,b" gives "a" and "b", and "" gives
    // nothing.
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
    // The token is copied because a string_view need not end in a NUL; a token without digits,
    // such as "x", reads as 0.
    return static_cast<int32_t>(std::atoi(std::string(token).c_str()));
}

std::string_view Trimmed(std::string_view text)
{
    const size_t first = text.find_first_not_of(' ');
    if (first == std::string_view::npos)
        return {};
    return text.substr(first, text.find_last_not_of(' ') - first + 1);
}

// One token of the list: its first and last page; open when it ends in "-" and runs on to the
// end. None for a token that selects nothing.
struct TokenPages {
    int64_t first = 0;
    int64_t last = 0;
    bool open = false;
};

TokenPages PagesOf(std::string_view token)
{
    const std::vector<std::string_view> parts = Tokens(token, '-');
    // A token without "-" splits into one piece equal to itself, so "7" gives pages 7 to 7.
    if (parts.size() == 1 && parts[0] == token)
        return {NumberOf(token), NumberOf(token), false};
    const std::string_view trimmed = Trimmed(token);
    // "12-": from page 12 on. A leading "-" ("-5") keeps the old reading, which selects nothing.
    if (parts.size() == 1 && !trimmed.empty() && trimmed.back() == '-' && trimmed.front() != '-')
        return {NumberOf(parts[0]), 0, true};
    const int64_t first = parts.empty() ? 0 : NumberOf(parts[0]);
    // Only the first two numbers count: "5-9" gives 5 and 9, and "2-4-9" gives 2 and 4.
    const int64_t last = parts.size() < 2 ? 0 : NumberOf(parts[1]);
    return {first, last, false};
}

using Ranges = std::vector<std::pair<int64_t, int64_t>>;

// "101-117, 120" of page numbers in order.
std::string RangesText(const Ranges& ranges)
{
    std::string text;
    for (const auto& [first, last] : ranges) {
        if (!text.empty())
            text += ", ";
        text += std::to_string(first);
        // A one-page range prints without a dash: (120, 120) gives "120".
        if (last > first)
            text += "-" + std::to_string(last);
    }
    return text;
}

bool IsSinglePage(const Ranges& ranges)
{
    return ranges.size() == 1 && ranges[0].first == ranges[0].second;
}

// The ranges in order, those that touch or overlap made one.
Ranges Merged(Ranges ranges)
{
    std::sort(ranges.begin(), ranges.end());
    Ranges merged;
    for (const auto& range : ranges) {
        // Touching ranges join: (1, 3) and (4, 6) become (1, 6), since 4 <= 3 + 1.
        if (!merged.empty() && range.first <= merged.back().second + 1)
            merged.back().second = std::max(merged.back().second, range.second);
        else
            merged.push_back(range);
    }
    return merged;
}

bool IsNumber(std::string_view text)
{
    return !text.empty() && std::all_of(text.begin(), text.end(), [](char c) { return c >= '0' && c <= '9'; });
}

} // namespace

PageList PageListOf(std::string_view text)
{
    PageList list{};
    const int size = int(list.size());
    int count = 0;
    for (std::string_view token : Tokens(text, ',')) {
        if (count >= size)
            break;
        const TokenPages pages = PagesOf(token);
        if (!pages.open && pages.first == pages.last) {
            // Stored as read, so "0" puts a 0 entry, which SelectsAnyPage does not count as a
            // page.
            list[count++] = static_cast<int32_t>(pages.first);
            continue;
        }
        // An open range takes what is left of the list; the document's end cuts it later.
        const int64_t last = pages.open ? INT32_MAX : pages.last;
        // 64-bit, so a last page of INT32_MAX ends the loop.
        for (int64_t page = pages.first; page <= last && count < size; ++page)
            list[count++] = static_cast<int32_t>(page);
    }
    return list;
}

void ParsePageRange(std::string_view text, CConvertPara& para)
{
    const PageList list = PageListOf(text);
    // The whole list is copied, zeros included, so entries from an earlier text are overwritten.
    std::copy(list.begin(), list.end(), para.m_nPageList);
}

bool SelectsAnyPage(const CConvertPara& para)
{
    return std::any_of(std::begin(para.m_nPageList), std::end(para.m_nPageList), [](int32_t page) { return page > 0; });
}

bool SelectsAnyPage(std::string_view text)
{
    const PageList list = PageListOf(text);
    return std::any_of(list.begin(), list.end(), [](int32_t page) { return page > 0; });
}

bool IsReadablePageRange(std::string_view text)
{
    // Empty tokens pass. "1 2" fails because its blank is not a digit; "2-4-9" fails because "4-9"
    // is not a number; "-5" fails because its first part is empty.
    for (std::string_view token : Tokens(text, ',')) {
        token = Trimmed(token);
        if (token.empty())
            continue;
        const size_t dash = token.find('-');
        if (dash == std::string_view::npos) {
            if (!IsNumber(token))
                return false;
            continue;
        }
        const std::string_view last = Trimmed(token.substr(dash + 1));
        if (!IsNumber(Trimmed(token.substr(0, dash))) || (!last.empty() && !IsNumber(last)))
            return false;
    }
    return true;
}

std::string PagesLeftOut(std::string_view text, int32_t pageCount)
{
    // What the text asks for, without the list's limit.
    Ranges asked;
    for (std::string_view token : Tokens(text, ',')) {
        const TokenPages pages = PagesOf(token);
        // An open range ends at the page count, or at its own first page when that lies past the
        // end: "12-" in 10 pages asks for 12 to 12, which is then reported as past the end.
        const int64_t last = pages.open ? std::max<int64_t>(pages.first, pageCount) : pages.last;
        // Ranges starting below 1 or running backwards are skipped, since the list selects nothing
        // for them either.
        if (pages.first >= 1 && last >= pages.first)
            asked.emplace_back(pages.first, last);
    }
    asked = Merged(std::move(asked));

    const PageList list = PageListOf(text);
    const std::set<int64_t> selected(list.begin(), list.end());

    Ranges cut;
    Ranges past;
    for (const auto& [first, last] : asked) {
        // For "1-200" in 117 pages, pages 118 to 200 are past the end, and pages 101 to 117, which
        // the full list left out, are gathered into cut.
        if (last > pageCount)
            past.emplace_back(std::max<int64_t>(first, int64_t{pageCount} + 1), last);
        for (int64_t page = first; page <= std::min<int64_t>(last, pageCount); ++page)
            if (selected.count(page) == 0)
                cut.emplace_back(page, page);
    }
    cut = Merged(std::move(cut));

    std::string words;
    if (!cut.empty())
        words = (IsSinglePage(cut) ? "page " : "pages ") + RangesText(cut) +
                " left out: a page list takes at most " + std::to_string(CConvertPara::kPageListSize) + " pages";
    if (!past.empty()) {
        if (!words.empty())
            words += "; ";
        // The wording follows the count: "page 118 is" for one page, "pages 118-200 are" for more.
        words += IsSinglePage(past) ? "page " + RangesText(past) + " is" : "pages " + RangesText(past) + " are";
        words += " past its last page, " + std::to_string(pageCount);
    }
    return words;
}
