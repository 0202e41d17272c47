/*
 * Expands the command-line inputs into the list of PDFs to convert, each paired with the folder
 * its output goes to. An input that is not a folder is taken as a file. A folder is walked by
 * PdfsBelow, and its PDFs keep their place below it, mirrored under the output folder when one is
 * given. Folders holding no PDF are listed apart, so the caller can report them.
 */
#include "app/cli/input_files.h"

#include "platform/ascii_case.h"
#include "platform/paths.h"

#include <algorithm>
#include <filesystem>
#include <system_error>

namespace fs = std::filesystem;

namespace {

bool IsPdfName(const fs::path& path)
{
    // The extension is compared lower-cased, so "a.PDF" counts and "a.pdf.bak" does not.
    return LowerAscii(path.extension().string()) == ".pdf";
}

// The PDF files below folder, sorted. Folders it may not read are passed over, and linked
// folders are not followed, so that a link to a parent cannot loop.
std::vector<fs::path> PdfsBelow(const fs::path& folder)
{
    std::vector<fs::path> pdfs;
    std::error_code ec;
    fs::recursive_directory_iterator it(folder, fs::directory_options::skip_permission_denied, ec);
    // An error while stepping ends the walk, keeping the PDFs found so far.
    for (; !ec && it != fs::recursive_directory_iterator(); it.increment(ec)) {
        std::error_code typeError;
        // is_regular_file follows links, so a link to a PDF file is listed, while folders and
        // other special files are not.
        if (IsPdfName(it->path()) && it->is_regular_file(typeError))
            pdfs.push_back(it->path());
    }
    std::sort(pdfs.begin(), pdfs.end());
    return pdfs;
}

} // namespace

InputList CollectInputs(const std::vector<std::string>& inputs, const std::string& outFolder)
{
    InputList list;
    for (const std::string& input : inputs) {
        std::error_code ec;
        // Anything not a folder, including a missing path or one that cannot be read, is passed on
        // as a file, and its conversion deals with it.
        if (!fs::is_directory(input, ec)) {
            const std::string folder = FolderOf(input);
            // When FolderOf gives an empty folder, "." is used.
            list.files.push_back({input, !outFolder.empty() ? outFolder : folder.empty() ? "." : folder});
            continue;
        }
        // "docs/" is the folder "docs".
        fs::path folder = input;
        if (!folder.has_filename())
            folder = folder.parent_path();
        const std::vector<fs::path> pdfs = PdfsBelow(folder);
        if (pdfs.empty())
            list.emptyFolders.push_back(input);
        for (const fs::path& pdf : pdfs) {
            std::string out = pdf.parent_path().string();
            if (!outFolder.empty()) {
                // With outFolder "o" and folder "docs", docs/x/a.pdf goes to o/x; a PDF directly
                // in docs gives "." and goes to o itself.
                const fs::path below = pdf.parent_path().lexically_relative(folder);
                out = below.empty() || below == "." ? outFolder : JoinPath(outFolder, below.string());
            }
            list.files.push_back({pdf.string(), out});
        }
    }
    return list;
}
