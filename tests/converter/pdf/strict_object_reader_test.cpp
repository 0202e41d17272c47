/*
 * Tests CStrictObjectReader, which reads one object from a poppler Lexer over an in-memory stream
 * and reports Parsed, EndOfData or Failed. The parameterized cases show that an object is read
 * whole or fails, with one exception: a dictionary that meets an error token right after a
 * complete entry ends there and counts as parsed. A second form of Read also fills a StreamHead.
 * It says whether a dictionary is followed by the stream keyword, where the data begins and what
 * Length holds, and it does this only when streams are allowed.
 */
#include "converter/pdf/strict_object_reader.h"

#include <Lexer.h>
#include <Stream.h>

#include <gtest/gtest.h>

#include <string>

namespace {

using EResult = CStrictObjectReader::EResult;

// One Read call: the bytes to read, whether a stream may follow a dictionary, and the result
// expected.
struct SReadCase {
    const char* text;
    bool allowStreams;
    EResult expected;
};

class StrictObjectReaderRead : public ::testing::TestWithParam<SReadCase> {};

TEST_P(StrictObjectReaderRead, ParsesCompletelyOrNotAtAll)
{
    const SReadCase& c = GetParam();
    const std::string text = c.text;
    // The Lexer gets no XRef (nullptr), so "3 0 R" is read as a reference and is not resolved.
    Lexer lexer(nullptr, new MemStream(text.data(), 0, text.size(), Object(objNull)));
    CStrictObjectReader reader(lexer);
    EXPECT_EQ(reader.Read(c.allowStreams), c.expected) << c.text;
}

INSTANTIATE_TEST_SUITE_P(
    Objects, StrictObjectReaderRead,
    ::testing::Values(
        SReadCase{"[1 2.5 (s) /N true null 3 0 R]", false, EResult::Parsed},
        SReadCase{"<< /A << /B [1 <414243>] >> /C 5 0 R >>", false, EResult::Parsed},
        SReadCase{"5 0 R", false, EResult::Parsed},
        SReadCase{"", false, EResult::EndOfData},
        SReadCase{"[1 2", false, EResult::Failed},                  // data ends inside an array
        SReadCase{"[1 ) 2]", false, EResult::Failed},               // an element that fails
        SReadCase{"<< /A 1 /B", false, EResult::Failed},            // a key and then the end
        SReadCase{"<< /A 1", false, EResult::Failed},               // data ends inside
        SReadCase{"<< /A 1 2 3 >>", false, EResult::Failed},        // a key that is no name
        SReadCase{"<< /A [1 (x) >>", false, EResult::Failed},       // a value that fails
        SReadCase{"<< /A 1 /B ) /C 2 >>", false, EResult::Parsed},  // a key, then an error: ends there
        SReadCase{")", false, EResult::Failed},
        SReadCase{"<< /Length 3 >> stream\nabc\nendstream", true, EResult::Parsed}));

TEST(StrictObjectReader, StreamHeadTellsLengthAndDataStart)
{
    struct SCase {
        std::string text;
        bool allowStreams;
        bool isStream;
        // Offset of the first data byte, or -1 when no stream follows. For example, the 16 bytes
        // of "<< /Length 12 >>", then "\n", "stream" and "\r\n", make 25.
        Goffset dataStart;
    } cases[] = {
        {"<< /Length 12 >>\nstream\r\nabc", true, true, 25},
        {"<< /Length 12 >> stream\nabc", true, true, 24},
        {"<< /Length 12 >> stream\nabc", false, false, -1}, // no streams inside content
        {"<< /Length 12 >> 7", true, false, -1},
    };
    for (const SCase& c : cases) {
        Lexer lexer(nullptr, new MemStream(c.text.data(), 0, c.text.size(), Object(objNull)));
        CStrictObjectReader reader(lexer);
        CStrictObjectReader::StreamHead head;
        ASSERT_EQ(reader.Read(c.allowStreams, &head), EResult::Parsed) << c.text;
        EXPECT_EQ(head.isStream, c.isStream) << c.text;
        EXPECT_EQ(head.dataStart, c.dataStart) << c.text;
        if (c.isStream) {
            ASSERT_TRUE(head.length.isInt()) << c.text;
            EXPECT_EQ(head.length.getInt(), 12);
        }
    }
}

// A Length given as "9 0 R" comes back as the reference itself, not a number.
TEST(StrictObjectReader, LengthByReference)
{
    const std::string text = "<< /Filter /FlateDecode /Length 9 0 R >>\nstream\n";
    Lexer lexer(nullptr, new MemStream(text.data(), 0, text.size(), Object(objNull)));
    CStrictObjectReader reader(lexer);
    CStrictObjectReader::StreamHead head;
    ASSERT_EQ(reader.Read(true, &head), EResult::Parsed);
    ASSERT_TRUE(head.length.isRef());
    EXPECT_EQ(head.length.getRef(), (Ref{9, 0}));
}

} // namespace
