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

std::vector<int32_t> OneTo(int32_t n)
{
    std::vector<int32_t> pages(n);
    std::iota(pages.begin(), pages.end(), 1);
    return pages;
}

INSTANTIATE_TEST_SUITE_P(Texts, PageRange, ::testing::Values(
    RangeCase{"1,3,5-7", {1, 3, 5, 6, 7}},
    RangeCase{"7,7", {7, 7}},
    RangeCase{"5-2", {}},
    RangeCase{"5-", {}},
    RangeCase{"-5", {}},
    RangeCase{"", {}},
    RangeCase{",,2,,", {2}},
    RangeCase{"2--4", {2, 3, 4}},
    RangeCase{"2-4-9", {2, 3, 4}},
    RangeCase{"1-200", OneTo(100)},
    RangeCase{"1-99,7,8", [] { auto p = OneTo(99); p.push_back(7); return p; }()},
    RangeCase{"x", {0}},
    RangeCase{"2147483646-2147483647", {2147483646, 2147483647}}));

} // namespace
