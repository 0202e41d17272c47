#pragma once
#include <algorithm>
#include <string>
#include <vector>

// What the finish dialog shows after a run: the destination folder and the names of the
// converted files, in order of arrival, each once.
struct CFinishList {
    std::string m_strFolder;
    std::vector<std::string> m_names;

    // Appends the name unless an equal one (exact comparison) is listed.
    void Add(const std::string& name)
    {
        if (std::find(m_names.begin(), m_names.end(), name) == m_names.end())
            m_names.push_back(name);
    }
    bool Empty() const { return m_names.empty(); }
    void Clear() { m_names.clear(); }
};
