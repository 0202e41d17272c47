#pragma once
#include <cstdio>
#include <mutex>
#include <string>

// The progress bar on a terminal's last line, redrawn in place; nothing where the stream is no
// terminal. The report lines go through it, so that the bar never stands in one.
class CProgressLine {
public:
    // shown: false draws no bar (the stream is no terminal, or the person asked for quiet).
    CProgressLine(FILE* bar, bool shown);

    // File number of count (from 1), its name, its percent and what is being done.
    void Show(int file, int count, const std::string& name, int percent, const std::string& doing = {});
    // Writes a whole line to out (stdout or stderr), the bar cleared first and drawn again after.
    void Print(FILE* out, const std::string& line);
    // Clears the bar for good.
    void Clear();

private:
    void Draw();
    void Erase();

    FILE* m_bar;
    bool m_shown;
    bool m_drawn = false;
    std::string m_text;
    std::mutex m_lock;
};
