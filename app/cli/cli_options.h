#pragma once
#include <optional>
#include <string>
#include <variant>
#include <vector>

// The command line of the converter for people.
enum class OutputFormat { Rtf, Doc, Docx };
// What happens to an output that exists: the file fails (the default), it is replaced, or the
// file is left alone and passed over.
enum class ExistingOutput { Fail, Overwrite, Skip };

struct CliOptions {
    // PDF files and folders, as given.
    std::vector<std::string> inputs;
    // Empty: each output beside its PDF.
    std::string outFolder;
    OutputFormat format = OutputFormat::Rtf;
    // As given; none converts every page.
    std::optional<std::string> pages;
    // "-" is the standard input; none: no passwords.
    std::optional<std::string> passwordFile;
    ExistingOutput existing = ExistingOutput::Fail;
    bool quiet = false;
    bool help = false;
    bool version = false;
};

// A command line that cannot be run, in words naming the option at fault.
struct UsageError {
    std::string message;
};

// Options may come anywhere, as "--name value" or "--name=value"; "--" ends them.
std::variant<CliOptions, UsageError> ParseCliOptions(const std::vector<std::string>& args);

// The extension of the format's outputs, without the dot.
const char* ExtensionOf(OutputFormat format);

// The text --help prints.
std::string CliUsage();
