#include "converter/pdf/content_cut.h"

#include <gtest/gtest.h>

#include <optional>
#include <ostream>
#include <string>
#include <vector>

namespace {

// The content as it runs: its kept stretches joined, each on a line of its own.
std::optional<std::string> Running(const std::string& content)
{
    const std::optional<std::vector<ContentRange>> kept = FindRunningParts(content);
    if (!kept)
        return std::nullopt;
    std::string out;
    for (const ContentRange& range : *kept) {
        if (!out.empty())
            out += '|';
        out += content.substr(range.begin, range.end - range.begin);
    }
    return out;
}

struct SRunCase {
    const char* content;
    std::optional<std::string> running; // none: it runs as the PDF core runs it
};

void PrintTo(const SRunCase& c, std::ostream* out)
{
    *out << c.content;
}

class ContentRunningParts : public ::testing::TestWithParam<SRunCase> {};

TEST_P(ContentRunningParts, AreWhatTheRulesLetRun)
{
    const SRunCase& c = GetParam();
    EXPECT_EQ(Running(c.content), c.running) << c.content;
}

INSTANTIATE_TEST_SUITE_P(
    Contents, ContentRunningParts,
    ::testing::Values(
        SRunCase{"0 0 m 1 1 l S", std::nullopt},
        // Cut after the last operator before an object that does not parse.
        SRunCase{"0 0 m 1 1 l S ) 2 2 m S", "0 0 m 1 1 l S"},
        SRunCase{"1 0 0 RG [1 ) 2] d 2 2 m S", "1 0 0 RG"},
        SRunCase{") 2 2 m S", std::string()},
        // Nothing after the broken object would run anyway.
        SRunCase{"0 0 m S /P << /A 1", std::nullopt},
        SRunCase{"0 0 m S ) 1 2", std::nullopt},
        // An inline image is skipped by its size; its data may hold anything.
        SRunCase{"BI /W 2 /H 2 /BPC 8 /CS /G ID EI)( EI Q ) 0 0 m S", "BI /W 2 /H 2 /BPC 8 /CS /G ID EI)( EI Q"},
        SRunCase{"BI /W 2 /H 1 /IM true ID )) EI Q", std::nullopt},
        // Filtered data ends at the first "EI" between white space and a delimiter.
        SRunCase{"BI /W 2 /H 2 /F /AHx ID 0102EI0304> EI Q ) S", "BI /W 2 /H 2 /F /AHx ID 0102EI0304> EI Q"},
        // A dictionary that does not parse: no image, the content goes on after the entry.
        SRunCase{"q BI /W 2 /H 2 7 /BPC 8 ID abcd EI Q", "q| /BPC 8 ID abcd EI Q"},
        SRunCase{"q BI /W ) /H 2 ID abcd EI Q", "q| /H 2 ID abcd EI Q"},
        SRunCase{"q BI /W [1 ) /H 2 ID abcd EI Q", "q| /H 2 ID abcd EI Q"},
        // ... and may be cut later, even before the image.
        SRunCase{"q BI /W ) /H ) 0 0 m S", "q"},
        // The content ends inside the image: nothing after it runs.
        SRunCase{"q BI /W 2 /H 2", std::nullopt},
        SRunCase{"q BI /W 2 /H 2 /BPC 8 /CS /G ID ab", std::nullopt}));

} // namespace
