/*
 * Draws a one-line progress bar on a terminal and lets other lines be printed around it without
 * mixing. Show builds the bar text and redraws only when it changed. Print erases the bar, writes
 * a whole line and puts the bar back. Clear erases it for good. A mutex guards the text and the
 * drawn state, and Draw and Erase are only called with it held.
 */
#include "app/cli/progress_line.h"

#include <sys/ioctl.h>
#include <unistd.h>

#include <algorithm>

namespace {

constexpr int kBarWidth = 24;

int TerminalColumns(FILE* stream)
{
    winsize size{};
    // When the stream is not a terminal or reports no width, 80 columns are assumed.
    if (ioctl(fileno(stream), TIOCGWINSZ, &size) == 0 && size.ws_col > 0)
        return size.ws_col;
    return 80;
}

} // namespace

// The bar is shown only when asked for and when the stream is a terminal, so redirected output
// gets no control codes.
CProgressLine::CProgressLine(FILE* bar, bool shown) : m_bar(bar), m_shown(shown && isatty(fileno(bar))) {}

void CProgressLine::Show(int file, int count, const std::string& name, int percent, const std::string& doing)
{
    if (!m_shown)
        return;
    percent = std::clamp(percent, 0, 100);
    // The whole run's share: the files done and this one's part.
    const int whole = count > 0 ? ((file - 1) * 100 + percent) / count : 0;
    // 37 * 24 / 100 = 8 "#" signs, followed by 16 "-".
    const int filled = whole * kBarWidth / 100;
    std::string text = "[" + std::string(size_t(filled), '#') + std::string(size_t(kBarWidth - filled), '-') + "] " +
                       std::to_string(whole) + "%  " + std::to_string(file) + "/" + std::to_string(count) + "  " +
                       name;
    if (!doing.empty())
        text += "  " + doing;
    // One line only: a line that wraps could not be redrawn in place.
    const size_t columns = size_t(std::max(TerminalColumns(m_bar) - 1, 10));
    if (text.size() > columns)
        text = text.substr(0, columns);
    const std::lock_guard<std::mutex> hold(m_lock);
    // Skipping an unchanged text avoids a redraw for each identical progress report.
    if (text == m_text && m_drawn)
        return;
    m_text = text;
    Draw();
}

void CProgressLine::Print(FILE* out, const std::string& line)
{
    const std::lock_guard<std::mutex> hold(m_lock);
    Erase();
    std::fputs(line.c_str(), out);
    std::fputc('\n', out);
    std::fflush(out);
    // The bar is redrawn only when there is text to show.
    if (!m_text.empty())
        Draw();
}

void CProgressLine::Clear()
{
    const std::lock_guard<std::mutex> hold(m_lock);
    Erase();
    m_text.clear();
}

void CProgressLine::Draw()
{
    if (!m_shown)
        return;
    // "\r" returns to the first column and "\033[K" clears the rest of the line before the text is
    // written.
    std::fprintf(m_bar, "\r\033[K%s", m_text.c_str());
    std::fflush(m_bar);
    m_drawn = true;
}

void CProgressLine::Erase()
{
    if (!m_drawn)
        return;
    std::fputs("\r\033[K", m_bar);
    std::fflush(m_bar);
    m_drawn = false;
}
