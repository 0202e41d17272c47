#include "platform/password_file.h"

#include <fcntl.h>
#include <termios.h>
#include <unistd.h>

#include <cerrno>
#include <csignal>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <iterator>

namespace {

// The terminal's settings while its echo is off, put back however the prompt ends.
struct termios g_saved;
int g_echoFd = -1;

void RestoreEcho()
{
    if (g_echoFd >= 0)
        ::tcsetattr(g_echoFd, TCSAFLUSH, &g_saved);
    g_echoFd = -1;
}

// A signal during the prompt: the echo comes back before the signal does what it would have.
void OnSignalDuringPrompt(int signal)
{
    RestoreEcho();
    std::signal(signal, SIG_DFL);
    std::raise(signal);
}

// Reads one line from the terminal fd with its echo off, after the prompt on the terminal.
std::vector<std::string> PromptOnTerminal(int fd)
{
    const int tty = ::open("/dev/tty", O_WRONLY | O_NOCTTY | O_CLOEXEC);
    const int out = tty >= 0 ? tty : STDERR_FILENO;
    // The echo goes off before the prompt shows, so that nothing typed after it is shown.
    const int signals[] = {SIGINT, SIGTERM, SIGHUP, SIGQUIT, SIGTSTP};
    struct sigaction previous[std::size(signals)];
    bool echoOff = false;
    struct termios quiet;
    if (::tcgetattr(fd, &g_saved) == 0) {
        quiet = g_saved;
        quiet.c_lflag &= ~tcflag_t(ECHO | ECHOE | ECHOK | ECHONL);
        quiet.c_lflag |= ICANON;
        struct sigaction restore {};
        restore.sa_handler = OnSignalDuringPrompt;
        sigemptyset(&restore.sa_mask);
        for (size_t i = 0; i < std::size(signals); ++i)
            ::sigaction(signals[i], &restore, &previous[i]);
        g_echoFd = fd;
        echoOff = ::tcsetattr(fd, TCSAFLUSH, &quiet) == 0;
    }
    const char prompt[] = "Password: ";
    [[maybe_unused]] ssize_t n = ::write(out, prompt, sizeof prompt - 1);
    std::string line;
    for (char c; ::read(fd, &c, 1) == 1 && c != '\n';)
        line += c;
    if (g_echoFd >= 0) {
        RestoreEcho();
        for (size_t i = 0; i < std::size(signals); ++i)
            ::sigaction(signals[i], &previous[i], nullptr);
    }
    // The line end the person typed was not shown.
    if (echoOff)
        n = ::write(out, "\n", 1);
    if (tty >= 0)
        ::close(tty);
    if (!line.empty() && line.back() == '\r')
        line.pop_back();
    if (line.empty())
        return {};
    return {std::move(line)};
}

} // namespace

std::vector<std::string> ReadPasswords(std::istream& in)
{
    std::vector<std::string> passwords;
    for (std::string line; std::getline(in, line);) {
        if (!line.empty() && line.back() == '\r')
            line.pop_back();
        if (!line.empty())
            passwords.push_back(std::move(line));
    }
    return passwords;
}

std::optional<std::vector<std::string>> ReadPasswordFile(const std::string& path, std::string& why)
{
    if (path == "-")
        return ::isatty(STDIN_FILENO) ? PromptOnTerminal(STDIN_FILENO) : ReadPasswords(std::cin);
    std::error_code ec;
    if (std::filesystem::is_directory(path, ec)) {
        why = "it is a folder";
        return std::nullopt;
    }
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        why = std::strerror(errno);
        return std::nullopt;
    }
    std::vector<std::string> passwords = ReadPasswords(in);
    if (in.bad()) {
        why = "it cannot be read";
        return std::nullopt;
    }
    return passwords;
}
