#pragma once
#include <string>
#include <vector>

// One PDF to convert and the folder its output goes to.
struct InputFile {
    std::string pdf;
    std::string outFolder;
};

struct InputList {
    std::vector<InputFile> files;
    // Folders given that hold no PDF file.
    std::vector<std::string> emptyFolders;
};

// The files the inputs stand for: a file as given (whatever its name), a folder for the PDF
// files (".pdf" in any case) in it and its sub-folders, sorted by path. Each output goes beside
// its PDF, or with outFolder into it, a folder's files into the same sub-folders below it.
InputList CollectInputs(const std::vector<std::string>& inputs, const std::string& outFolder);
