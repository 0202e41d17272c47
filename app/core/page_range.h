#pragma once
#include <string_view>

class CConvertPara;

// Fills the 100 entries of para.m_nPageList from a page-range text such as "1,3,5-9": tokens
// at ",", a token holding "-" the pages from its first to its second number; entries left
// over are 0 and nothing goes past the 100th.
void ParsePageRange(std::string_view text, CConvertPara& para);

// True when the page list holds a page number (one above 0): a range such as "0", "9-3" or an
// empty text selects none.
bool SelectsAnyPage(const CConvertPara& para);
