#pragma once
#include "app/cli/cli_options.h"
#include "app/cli/core_messages.h"
#include "app/cli/input_files.h"
#include "xml2rtf/base/convert_para.h"

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

class CRtf2Doc;

// How one file went.
struct FileOutcome {
    enum class Kind { Converted, PassedOver, Failed, Stopped };
    Kind kind = Kind::Failed;
    // Pages written.
    int pages = 0;
    double seconds = 0;
    // The output written, or the one that exists when the file was passed over.
    std::string output;
    // Why it failed.
    std::string reason;
    // What the PDF reader reported while the file was converted, in one line; empty when it
    // said nothing, or when the file did not open (the reason tells why).
    std::string readerMessages;
    // The pages asked for that were not converted, in words; empty when none was left out.
    std::string pagesLeftOut;
};

// The job parameters of the command line: the converter's reports go to the functions given.
class CCliPara final : public CConvertPara {
public:
    std::function<void(int32_t percent)> progress;
    std::function<void(const std::string& text)> notice;

    void SetProgress(int32_t percent) override;
    void SetStatus(const char*) override {}
    void OnFileStart(const std::string&, const std::string&) override {}
    void OnNotice(int32_t code, const char* text) override;
};

// Converts the files of a run one after another, as the options ask. Word documents are saved by
// one LibreOffice kept for the whole run.
class CFileConversion {
public:
    CFileConversion(const CliOptions& options, std::vector<std::string> passwords, CCliPara& para);
    ~CFileConversion();

    FileOutcome Convert(const InputFile& file);

    // Told when a file's Word document is being saved.
    std::function<void()> savingDocument;

private:
    // The password that opens the file: none when it needs none. False, with the reason, when
    // it does not open.
    bool FindPassword(const std::string& pdf, std::string& password, bool& needed, std::string& why) const;
    FileOutcome ConvertInto(const InputFile& file, const std::string& output, const std::string& work);
    // The converter run on the file into folder, with the pages asked for.
    int32_t RunConverter(const std::string& pdf, const std::string& folder, const char* password);
    int CountWrittenPages() const;

    const CliOptions& m_options;
    std::vector<std::string> m_passwords;
    CCliPara& m_para;
    std::unique_ptr<CRtf2Doc> m_word;
    // Each output of this run and the PDF it came from.
    std::map<std::string, std::string> m_outputs;
    CCoreMessages m_reader;
};
