// Finding the next image block of the page PostScript and reading its matrices.
#include "converter/images/ps_image_filter.h"

#include "converter/graphics/ps_file_sink.h"
#include "converter/images/ps_numbers.h"
#include "converter/images/ps_snippets.h"

namespace {

// "[", then "]", then "cm", in that order.
bool HasCmInOrder(const std::string& line)
{
    const size_t open = line.find('[');
    if (open == std::string::npos)
        return false;
    const size_t close = line.find(']', open + 1);
    return close != std::string::npos && line.find("cm", close + 1) != std::string::npos;
}

bool IsCandidate(const std::string& line)
{
    return HasCmInOrder(line) && CPsImageFilter::IsMatrixLine(line);
}

constexpr std::string_view kImageTypeEntry = "  /ImageType";
constexpr std::string_view kImageTypeKeyword = "/ImageType";

// The first line of a colour space being set up: a colour-space array ("[/Indexed ...",
// "[/Separation ..."), the definition of an ICC-based space, or a space set by its name.
bool StartsColorText(const std::string& line)
{
    return line.starts_with("[/") || line.starts_with("userdict /ICCBased") || line.ends_with(" setcolorspace");
}

// Inside a pattern the picture's data is held in an array: "1 array dup /ImData_7_0 exch def"
// opens its set-up, and a line "ImData_7_0 0 0" that puts it on the stack ends it.
constexpr std::string_view kImageDataName = "ImData_";

bool StartsDataText(const std::string& line)
{
    return line.find(" array dup /ImData_") != std::string::npos;
}

// The first keyword of the list that the line holds; empty when it holds none.
std::string ColorSpaceKeywordIn(const std::string& line)
{
    std::string_view keywords = g_psColorSpaceKeywords;
    while (!keywords.empty()) {
        const size_t blank = keywords.find(' ');
        const std::string_view word = keywords.substr(0, blank);
        if (line.find(word) != std::string::npos)
            return std::string(word);
        keywords = blank == std::string_view::npos ? std::string_view() : keywords.substr(blank + 1);
    }
    return {};
}

} // namespace

bool CPsImageFilter::ReadLine(std::string& line)
{
    m_nLineStart = m_file.GetPosition();
    line.clear();
    return m_file.ReadString(line);
}

bool CPsImageFilter::AtEnd() const
{
    return m_file.GetPosition() >= m_nLength;
}

bool CPsImageFilter::IsMatrixLine(const std::string& line)
{
    std::string copy;
    size_t removed = 0;
    for (char c : line) {
        if (c == '[')
            ++removed;
        else
            copy += c;
    }
    const size_t close = copy.find(']', removed);
    if (close == std::string::npos)
        return false;
    return psimage::SplitAtBlanks(std::string_view(copy).substr(0, close)).size() == 6;
}

bool CPsImageFilter::FindImageBlock(std::string& keywordLine, std::string& keyword)
{
    keywordLine.clear();
    keyword.clear();
    m_strColorSpaceSetup.clear();
    m_bDataInMemory = false;
    if (!m_file.IsOpen() || AtEnd())
        return false;
    // A picture's own text sets up its colour space ("... setcolorspace"; an image mask has
    // none), then, inside a pattern, the array that holds its data, and then its image
    // dictionary. The colour operators of fills and strokes ("/DeviceRGB {} cs", "[0 0 0] sc")
    // that may stand between a "cm" line and a picture are no part of it.
    enum class SetUp { None, ColorOpen, ColorDone, DataOpen, DataDone };
    SetUp state = SetUp::None;
    std::string colorText;
    std::string firstLine;
    int64_t afterFirstLine = 0;
    std::string line;
    std::string next;
    // The block after the capturing device's line belongs to a picture without a record.
    bool unrecorded = false;
    while (ReadLine(line)) {
        m_colorSpaces.Read(line);
        if (line == kUnrecordedPictureLine) {
            unrecorded = true;
            continue;
        }
        if (IsCandidate(line)) {
            m_strLastCmLine = line;
            state = SetUp::None;
            continue;
        }
        if (line == "<<") {
            const int64_t dictionaryEnd = m_file.GetPosition();
            if (!ReadLine(next))
                return false;
            if (next.starts_with(kImageTypeEntry) && unrecorded) {
                unrecorded = false;
                state = SetUp::None;
                continue;
            }
            if (next.starts_with(kImageTypeEntry)) {
                m_strBlockCmLine = m_strLastCmLine;
                if (state == SetUp::ColorDone || state == SetUp::DataDone) {
                    keywordLine = firstLine;
                    keyword = ColorSpaceKeywordIn(firstLine);
                    m_strColorSpaceSetup = m_colorSpaces.NeededBy(colorText);
                    m_bDataInMemory = state == SetUp::DataDone;
                    m_file.Seek(afterFirstLine);
                } else {
                    keywordLine = next;
                    keyword = kImageTypeKeyword;
                }
                return true;
            }
            // Some other dictionary: its next line is looked at on its own.
            m_file.Seek(dictionaryEnd);
        }
        if (state == SetUp::ColorDone && StartsDataText(line)) {
            state = SetUp::DataOpen;
        } else if (state == SetUp::ColorDone || state == SetUp::DataDone) {
            state = SetUp::None;
        }
        if (state == SetUp::None) {
            colorText.clear();
            if (StartsColorText(line))
                state = SetUp::ColorOpen;
            else if (StartsDataText(line))
                state = SetUp::DataOpen;
            if (state != SetUp::None) {
                firstLine = line;
                afterFirstLine = m_file.GetPosition();
            }
        }
        if (state == SetUp::ColorOpen) {
            colorText += line;
            colorText += '\n';
            if (line.ends_with("setcolorspace"))
                state = SetUp::ColorDone;
            else if (line.ends_with(" cs") || line.ends_with(" CS"))
                state = SetUp::None; // the colour space of fills or strokes
        } else if (state == SetUp::DataOpen && line.starts_with(kImageDataName)) {
            state = SetUp::DataDone;
        }
    }
    return false;
}

bool CPsImageFilter::ParseImageMatrix(const std::string& ctmText)
{
    const std::string& source = ctmText.empty() ? m_strBlockCmLine : ctmText;
    if (!source.empty())
        psimage::ReadNumbers(source, m_fImageMatrix);
    return m_fImageMatrix[1] == 0;
}
