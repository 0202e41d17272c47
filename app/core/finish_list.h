#pragma once
#include <algorithm>
#include <string>
#include <vector>

// What the finish dialog shows after a run: the destination folder, and the files the run
// wrote, in order of arrival, each once: the name shown ("report.rtf", or "report.rtf (stopped
// after page 3 of 10)") and the file's whole path.
struct CFinishList {
    std::string m_strFolder;
    std::vector<std::string> m_names;
    // m_paths[i] is the file of m_names[i]; a name without a path is one in m_strFolder.
    std::vector<std::string> m_paths;

    // Appends the name unless an equal one (exact comparison) is listed.
    void Add(const std::string& name, const std::string& path = {})
    {
        if (std::find(m_names.begin(), m_names.end(), name) != m_names.end())
            return;
        m_names.push_back(name);
        m_paths.push_back(path);
    }
    bool Empty() const { return m_names.empty(); }
    void Clear()
    {
        m_names.clear();
        m_paths.clear();
    }
};
