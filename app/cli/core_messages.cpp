#include "app/cli/core_messages.h"

#include "converter/job/scratch_folder.h"
#include "converter/pdf/error_watch.h"
#include "platform/paths.h"

#include <algorithm>
#include <regex>

CCoreMessages::CCoreMessages()
{
    SetPdfMessageSink([this](const std::string& line) { Add(line); });
}

CCoreMessages::~CCoreMessages()
{
    SetPdfMessageSink({});
}

void CCoreMessages::Clear(const std::string& givenName)
{
    const std::lock_guard<std::mutex> hold(m_lock);
    m_lines.clear();
    m_givenName = givenName;
    if (givenName.empty())
        return;
    // The copy is the base name with ".pdf" in the scratch folder.
    static const std::regex special(R"([.^$|()\[\]{}*+?\\])");
    // The name as it stands, "$" being the only sign a replacement reads.
    m_givenFormat = std::regex_replace(givenName, std::regex("\\$"), "$$$$");
    m_copyPattern = std::regex(std::string("[^\\s'\"]*/") + kScratchFolderName + "(-[0-9]+)?/" +
                               std::regex_replace(BaseNameOf(givenName) + ".pdf", special, R"(\$&)"));
}

void CCoreMessages::Add(const std::string& line)
{
    std::string named = line;
    {
        const std::lock_guard<std::mutex> hold(m_lock);
        if (!m_givenName.empty())
            named = std::regex_replace(named, m_copyPattern, m_givenFormat);
    }
    const std::string plain = WithoutByteDumps(WithoutScratchPaths(named));
    const std::lock_guard<std::mutex> hold(m_lock);
    if (std::find(m_lines.begin(), m_lines.end(), plain) == m_lines.end())
        m_lines.push_back(plain);
}

std::string CCoreMessages::Summary() const
{
    const std::lock_guard<std::mutex> hold(m_lock);
    if (m_lines.empty())
        return {};
    if (m_lines.size() == 1)
        return "the PDF reader reported: " + m_lines.front();
    return "the PDF reader reported " + std::to_string(m_lines.size()) + " problems, the first: " + m_lines.front();
}

std::string CCoreMessages::First() const
{
    const std::lock_guard<std::mutex> hold(m_lock);
    return m_lines.empty() ? std::string() : m_lines.front();
}

std::string WithoutScratchPaths(const std::string& message)
{
    // Any folder up to and including a scratch folder, "…/tmpd-<pid>/" or "…/tmpd/".
    static const std::regex scratch(std::string("[^\\s'\"]*/") + kScratchFolderName + "(-[0-9]+)?/");
    return std::regex_replace(message, scratch, "");
}

std::string WithoutByteDumps(const std::string& message)
{
    // A run of "<xx>", quoted or not, with the blank before it.
    static const std::regex bytes(" ?'?(<[0-9a-fA-F]{2}>)+'?");
    return std::regex_replace(message, bytes, "");
}
