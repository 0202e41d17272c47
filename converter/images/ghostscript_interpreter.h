#pragma once
#include "platform/child_process.h"

#include <chrono>
#include <cstdint>
#include <string>

// One Ghostscript interpreter that rasterises one-image files. Starting Ghostscript and its
// first picture cost as much as a hundred later pictures, so the interpreter is started at the
// first picture and given each file in turn, job after job. Each file runs inside a save and restore of its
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

    // folder: where every one-image file and image file lies. Another folder than before ends
    // the interpreter, which may use the one it was started with only.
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

// The interpreter that the conversions of this process share.
CGhostscriptInterpreter& SharedGhostscriptInterpreter();
