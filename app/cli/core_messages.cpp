#include "app/cli/core_messages.h"

#include "converter/job/scratch_folder.h"
#include "converter/pdf/error_watch.h"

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

void CCoreMessages::Clear()
{
    const std::lock_guard<std::mutex> hold(m_lock);
    m_lines.clear();
}

void CCoreMessages::Add(const std::string& line)
{
    const std::string plain = WithoutScratchPaths(line);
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
