/*
 * Turns the command-line words into CliOptions or a UsageError, and supplies the extension and
 * help text that go with them. ParseCliOptions walks the arguments once, left to right. Bare
 * words, and every word after "--", become inputs. Each option name is split from an "=value" or
 * takes the next argument, and its value is checked before it is stored. The two flags that must
 * be judged together are kept in locals and settled after the loop, and the input check comes
 * last, so --help and --version run without inputs.
 */
#include "app/cli/cli_options.h"

#include "app/core/page_range.h"

#include <string_view>

namespace {

// Exact, case-sensitive match: "RTF" or "Docx" gives nullopt, which the caller turns into a usage
// error.
std::optional<OutputFormat> FormatNamed(std::string_view name)
{
    if (name == "rtf")
        return OutputFormat::Rtf;
    if (name == "doc")
        return OutputFormat::Doc;
    if (name == "docx")
        return OutputFormat::Docx;
    return std::nullopt;
}

} // namespace

const char* ExtensionOf(OutputFormat format)
{
    // Rtf breaks out of the switch, so it and any value outside the enum reach the one return of
    // "rtf" below.
    switch (format) {
    case OutputFormat::Doc: return "doc";
    case OutputFormat::Docx: return "docx";
    case OutputFormat::Rtf: break;
    }
    return "rtf";
}

std::variant<CliOptions, UsageError> ParseCliOptions(const std::vector<std::string>& args)
{
    CliOptions options;
    // Set by "--" and never reset: from then on a word such as "-x" is a file name too.
    bool optionsEnded = false;
    // Kept apart from options.existing until the loop ends, so giving both flags is caught
    // whatever their order.
    bool overwrite = false;
    bool skip = false;
    for (size_t i = 0; i < args.size(); ++i) {
        const std::string& arg = args[i];
        // A word not starting with "-" is an input wherever it stands, so "a.pdf --quiet b.pdf"
        // gives two inputs and quiet.
        if (optionsEnded || !arg.starts_with("-")) {
            options.inputs.push_back(arg);
            continue;
        }
        if (arg == "--") {
            optionsEnded = true;
            continue;
        }
        // Only the first "=" splits: "--out=a=b" gives name "--out" and value "a=b". Without one,
        // npos makes substr take the whole word and value stays unset.
        const size_t equals = arg.find('=');
        const std::string name = arg.substr(0, equals);
        std::optional<std::string> value;
        if (equals != std::string::npos)
            value = arg.substr(equals + 1);

        // An option that takes a value and has none takes the next argument whatever it looks
        // like, and ++i keeps that argument from being read again: "--out -q" puts the outputs in
        // "-q".
        const bool takesValue = name == "--out" || name == "--format" || name == "--pages" || name == "--password-file";
        if (takesValue && !value) {
            if (i + 1 >= args.size())
                return UsageError{"option " + name + " needs a value"};
            value = args[++i];
        } else if (!takesValue && value) {
            // A flag written as "--quiet=yes" is refused rather than having its value ignored.
            return UsageError{"option " + name + " takes no value"};
        }

        // A later occurrence of an option overwrites the earlier one, so "--format doc --format
        // rtf" ends as rtf.
        if (name == "--out") {
            if (value->empty())
                return UsageError{"option --out needs a folder"};
            options.outFolder = *value;
        } else if (name == "--format") {
            const std::optional<OutputFormat> format = FormatNamed(*value);
            if (!format)
                return UsageError{"option --format takes rtf, doc or docx, not \"" + *value + "\""};
            options.format = *format;
        } else if (name == "--pages") {
            // The window's rules; what they would read only in part is refused, and so is a
            // range that selects nothing, which would fail every file.
            if (!IsReadablePageRange(*value))
                return UsageError{"option --pages: cannot read \"" + *value +
                                  "\": give pages and ranges such as 1,3,5-9 or 12-"};
            if (!SelectsAnyPage(*value))
                return UsageError{"option --pages: \"" + *value + "\" selects no page"};
            options.pages = *value;
        } else if (name == "--password-file") {
            if (value->empty())
                return UsageError{"option --password-file needs a file"};
            options.passwordFile = *value;
        } else if (name == "--overwrite") {
            overwrite = true;
        } else if (name == "--skip-existing") {
            skip = true;
        } else if (name == "--quiet" || name == "-q") {
            options.quiet = true;
        } else if (name == "--help" || name == "-h") {
            options.help = true;
        } else if (name == "--version") {
            options.version = true;
        } else {
            return UsageError{"unknown option " + name};
        }
    }
    // Only now are both flags known, whichever came first on the line.
    if (overwrite && skip)
        return UsageError{"options --overwrite and --skip-existing exclude each other"};
    // With neither flag the result is Fail, the default the help text describes.
    options.existing = overwrite ? ExistingOutput::Overwrite : skip ? ExistingOutput::Skip : ExistingOutput::Fail;
    // Checked after every word is read, so "--help" alone succeeds while "--quiet" alone fails.
    if (options.inputs.empty() && !options.help && !options.version)
        return UsageError{"no PDF file or folder given"};
    return options;
}

std::string CliUsage()
{
    // One literal joined from adjacent strings; its option list must stay in step with the names
    // ParseCliOptions accepts.
    return "usage: rivizeriz-convert [OPTION]... FILE.pdf|FOLDER...\n"
           "Converts PDF files into RTF files or Word documents, one file after another.\n"
           "A FOLDER stands for the PDF files in it and in its sub-folders.\n"
           "\n"
           "  --out DIR             write the outputs into DIR (made when missing), the files of a\n"
           "                        FOLDER in the same sub-folders below it; default: beside each PDF\n"
           "  --format FORMAT       rtf (the default), doc or docx; doc and docx are saved by\n"
           "                        LibreOffice Writer from the RTF file\n"
           "  --pages LIST          only these pages, e.g. 1,3,5-9 or 12- (to the last page), at\n"
           "                        most 100 pages; default: all\n"
           "  --password-file FILE  passwords to try on a locked PDF, one a line, in turn;\n"
           "                        - reads them from the standard input\n"
           "  --overwrite           replace an output that exists\n"
           "  --skip-existing       leave an output that exists alone and pass its PDF over\n"
           "                        (without either, an output that exists fails its PDF)\n"
           "  --quiet               print only the files that fail\n"
           "  --help                print this and exit\n"
           "  --version             print the version and exit\n"
           "\n"
           "Each file gets a line on the standard output: its name, pages, seconds and output.\n"
           "A file that fails is named with the reason on the standard error, and so are\n"
           "pictures left out and, in one line a file, what the PDF reader reported.\n"
           "Exit status: 0 when every file was converted (or passed over), 1 when some file\n"
           "failed, 2 when the command line is wrong.\n";
}
