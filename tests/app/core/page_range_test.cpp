#include "app/core/page_range.h"
#include "app/core/my_convert_para.h"

#include <gtest/gtest.h>

#include <numeric>
#include <vector>

namespace {

struct RangeCase {
    const char* text;
    std::vector<int32_t> pages; // the entries before the first unused 0
};

class PageRange : public ::testing::TestWithParam<RangeCase> {};

TEST_P(PageRange, FillsTheTable)
{
    MyConvertPara para;
    std::fill(std::begin(para.m_nPageList), std::end(para.m_nPageList), 99);
    ParsePageRange(GetParam().text, para);
    std::vector<int32_t> expected = GetParam().pages;
    expected.resize(CConvertPara::kPageListSize, 0);
    EXPECT_EQ(std::vector<int32_t>(std::begin(para.m_nPageList), std::end(para.m_nPageList)), expected);
}

// n pages from first on.
std::vector<int32_t> From(int32_t first, int32_t n)
{
    std::vector<int32_t> pages(n);
    std::iota(pages.begin(), pages.end(), first);
    return pages;
}

std::vector<int32_t> OneTo(int32_t n)
{
    return From(1, n);
}

INSTANTIATE_TEST_SUITE_P(Texts, PageRange, ::testing::Values(
    RangeCase{"1,3,5-7", {1, 3, 5, 6, 7}},
    RangeCase{"7,7", {7, 7}},
    RangeCase{"5-2", {}},
    // An open range runs on to the end of the document, as far as the list reaches.
    RangeCase{"5-", From(5, 100)},
    RangeCase{"1,98-", [] { auto p = From(98, 99); p.insert(p.begin(), 1); return p; }()},
    RangeCase{"1,2147483646-", {1, 2147483646, 2147483647}},
    RangeCase{"-5", {}},
    RangeCase{"", {}},
    RangeCase{",,2,,", {2}},
    RangeCase{"2--4", {2, 3, 4}},
    RangeCase{"2-4-9", {2, 3, 4}},
    RangeCase{"1-200", OneTo(100)},
    RangeCase{"1-99,7,8", [] { auto p = OneTo(99); p.push_back(7); return p; }()},
    RangeCase{"x", {0}},
    RangeCase{"2147483646-2147483647", {2147483646, 2147483647}}));

// What the parse would read only in part, or not at all, is told apart from a page list.
TEST(PageRangeText, ReadableOnlyAsAWhole)
{
    for (const char* text : {"1", "1,3,5-9", "12-", " 1 , 3 - 5 ", ",,2,,", "", "0", "9-3"})
        EXPECT_TRUE(IsReadablePageRange(text)) << text;
    for (const char* text : {"2;3", "1 2", "2-4-9", "2--4", "-5", "a", "1,x", "1-b", "+3", "1.5"})
        EXPECT_FALSE(IsReadablePageRange(text)) << text;
}

// The pages asked for that the list leaves out are named, with the reason.
TEST(PageRangeText, PagesLeftOutAreNamed)
{
    const struct {
        const char* text;
        int32_t pageCount;
        const char* words;
    } cases[] = {
        {"1-50", 117, ""},
        {"1-200", 117, "pages 101-117 left out: a page list takes at most 100 pages; pages 118-200 are past its last "
                       "page, 117"},
        {"1-", 117, "pages 101-117 left out: a page list takes at most 100 pages"},
        {"1-", 100, ""},
        {"3-", 2, "page 3 is past its last page, 2"},
        {"1-100,150,7", 200, "page 150 left out: a page list takes at most 100 pages"},
        {"1,3,9", 3, "page 9 is past its last page, 3"},
        {"1-100,101,102-103", 117, "pages 101-103 left out: a page list takes at most 100 pages"},
        {"5-2", 10, ""},
    };
    for (const auto& c : cases)
        EXPECT_EQ(PagesLeftOut(c.text, c.pageCount), c.words) << c.text;
}

} // namespace
