#pragma once
#include "platform/child_process.h"

#include <chrono>
#include <cstdint>
#include <string>

// One Ghostscript interpreter that rasterises all the one-image files of a job. Starting
// Ghostscript costs far more than rasterising one picture, so the interpreter is started at the
// first picture and given each file in turn. Each file runs inside a save and restore of its
// own with the output device set to its image file, so it gets the same image as a Ghostscript
// run of its own ("-sDEVICE=dev -dBATCH -dNOPROMPT -dNOPAUSE -sOutputFile=image -q file").
//
// Ghostscript keeps its file protection: it may read and write within the job's folder only.
class CGhostscriptInterpreter {
public:
    enum class Outcome {
        Done,
        // The file failed to rasterise (an error in it, the time limit): no image is to be had.
        Failed,
        // The interpreter cannot take this file; a Ghostscript run of its own may.
        Unavailable,
    };

    // folder: where every one-image file and image file of the job lies.
    void SetFolder(std::string folder);
    // Rasterises finalFile into imageFile with the program and device given.
    Outcome Rasterise(const std::string& program, const std::string& device, const std::string& imageFile,
                      const std::string& finalFile, std::chrono::milliseconds timeLimit);
    // Ends the interpreter; the next picture starts a new one.
    void Stop();

private:
    bool Usable(const std::string& path) const;
    bool StartFor(const std::string& program, const std::string& device);

    std::string m_strFolder;
    std::string m_strProgram;
    std::string m_strDevice;
    CChildProcess m_process;
    // Set when a started interpreter did not answer: the job's pictures get runs of their own.
    bool m_bRefused = false;
    int64_t m_nPicture = 0;
};
