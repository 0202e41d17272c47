#pragma once
#include <mutex>
#include <regex>
#include <string>
#include <vector>

// Takes the PDF core's messages for as long as it lives, so that they reach the person as one
// line a file rather than as the core writes them: each again at every opening of the file,
// some naming the copy in the scratch folder.
class CCoreMessages {
public:
    CCoreMessages();
    // Gives the messages back to the standard error stream.
    ~CCoreMessages();
    CCoreMessages(const CCoreMessages&) = delete;
    CCoreMessages& operator=(const CCoreMessages&) = delete;

    // Forgets the messages so far: the next file starts. Its copy in the scratch folder is named
    // by the file's name as given (a name the copy's would hide, such as /dev/stdin).
    void Clear(const std::string& givenName = {});
    // "the PDF reader reported 3 problems, the first: Syntax Error (40): ..." (each message
    // counted once); empty when there was none.
    std::string Summary() const;
    // The first message; empty when there was none.
    std::string First() const;

    void Add(const std::string& line);

private:
    mutable std::mutex m_lock;
    std::vector<std::string> m_lines;
    std::string m_givenName;
    std::string m_givenFormat;
    std::regex m_copyPattern;
};

// The message with the scratch folders' paths taken out: "Couldn't open file
// '/home/u/.local/state/rivizeriz/tmpd-21836/nope.pdf'" names "nope.pdf" only.
std::string WithoutScratchPaths(const std::string& message);

// The message without the bytes the PDF core shows in hex ("Illegal character '<0a>'", "Unknown
// operator '<8f><a3>'"), which tell the person nothing: "Illegal character", "Unknown operator".
std::string WithoutByteDumps(const std::string& message);
