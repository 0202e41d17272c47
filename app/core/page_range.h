#pragma once
#include <cstdint>
#include <string>
#include <string_view>

#include "xml2rtf/base/convert_para.h"

#include <array>

using PageList = std::array<int32_t, CConvertPara::kPageListSize>;

// The 100 entries of a page list from a page-range text such as "1,3,5-9": tokens at ",", a
// token holding "-" the pages from its first to its second number, a token that ends in "-"
// ("12-") the pages from its number on; entries left over are 0 and nothing goes past the
// 100th.
PageList PageListOf(std::string_view text);
// The same into para.m_nPageList.
void ParsePageRange(std::string_view text, CConvertPara& para);

// True when the page list holds a page number (one above 0): a range such as "0", "9-3" or an
// empty text selects none.
bool SelectsAnyPage(const CConvertPara& para);
bool SelectsAnyPage(std::string_view text);

// True when the text is a list of pages and ranges as ParsePageRange reads it whole: numbers,
// "N-M" and "N-" between commas, blanks only beside a comma or a "-". "2;3", "1 2" or "2-4-9"
// are not (the parse would take a part of them and drop the rest without a word).
bool IsReadablePageRange(std::string_view text);

// What the page list made from text leaves out of the pages the text asks for, in a document
// of pageCount pages, in words ("pages 101-117 left out: a page list takes at most 100 pages";
// "pages 118-200 are past its last page, 117"); empty when it converts every page asked for.
std::string PagesLeftOut(std::string_view text, int32_t pageCount);
