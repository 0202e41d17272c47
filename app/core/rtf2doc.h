#pragma once
#include "app/core/message_box.h"

#include <chrono>
#include <cstdint>
#include <functional>
#include <string>

// The DOC step: the word processor opens the RTF file read-only and saves it as a Word
// document under the DOC path. Here that is one headless LibreOffice run per file, with a
// throw-away profile of its own and a time limit.
class CRtf2Doc {
public:
    // showBox shows the message when the word processor is missing.
    explicit CRtf2Doc(std::function<void(const BoxRequest&)> showBox);
    virtual ~CRtf2Doc() = default;

    // 1 when the DOC file was written; 0 when the word processor is missing (after the
    // message) or its run failed (written to the log).
    int32_t Convert(const std::string& rtfPath, const std::string& docPath);

    static constexpr std::chrono::seconds kTimeLimit{180};

private:
    std::function<void(const BoxRequest&)> m_showBox;
};
