// Finding the next image block of the page PostScript and reading its matrices.
#include "converter/images/ps_image_filter.h"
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

// "[", "]" and "cm" anywhere.
bool HasCmAnywhere(const std::string& line)
{
    return line.find('[') != std::string::npos && line.find(']') != std::string::npos &&
           line.find("cm") != std::string::npos;
}

bool IsCandidate(const std::string& line)
{
    return HasCmInOrder(line) && CPsImageFilter::IsMatrixLine(line);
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
    if (!m_file.IsOpen() || AtEnd())
        return false;
    std::string line;
    for (;;) {
        do {
            if (!ReadLine(line))
                return false;
        } while (!IsCandidate(line));
        m_strBlockCmLine = line;

        if (!ReadLine(line))
            return false;
        for (int passed = 0; line.size() < 8 && line != "<<" && passed < 3; ++passed)
            if (!ReadLine(line))
                return false;
        if (line == "<<" && !ReadLine(line))
            return false;
        if (!line.empty() && HasCmAnywhere(line)) {
            // Another transformation: it may open the block itself.
            m_file.Seek(m_nLineStart);
            continue;
        }
        std::string_view keywords = g_psColorSpaceKeywords;
        while (!keywords.empty()) {
            const size_t blank = keywords.find(' ');
            const std::string_view word = keywords.substr(0, blank);
            if (line.find(word) != std::string::npos) {
                keywordLine = line;
                keyword = word;
                return true;
            }
            keywords = blank == std::string_view::npos ? std::string_view() : keywords.substr(blank + 1);
        }
    }
}

bool CPsImageFilter::ParseImageMatrix(const std::string& ctmText)
{
    const std::string& source = ctmText.empty() ? m_strBlockCmLine : ctmText;
    if (!source.empty())
        psimage::ReadNumbers(source, m_fImageMatrix);
    return m_fImageMatrix[1] == 0;
}
