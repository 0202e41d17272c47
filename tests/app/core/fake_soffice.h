#pragma once
// A stand-in word processor on PATH. Asked to convert, it writes its arguments (without its own
// name), one a line, to args.txt beside itself, appends its pid to convert-pids.txt and, unless
// told to fail, "DOC:" into <outdir>/<base>.doc and, after convertSeconds (changed by
// SetConvertSeconds), the input's bytes; with writes false it writes nothing. Started without
// --convert-to, as the LibreOffice kept running for a run, it appends its pid to kept-pids.txt
// and its arguments to kept-args.txt, marks the document it was given open as LibreOffice does
// (.~lock.<name># beside it) and waits to be ended; told to fail, it exits at once instead.
#include "tests/support/scoped_env.h"
#include "tests/support/file_bytes.h"
#include "tests/support/temp_folder.h"

#include <sys/types.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <string>
#include <vector>

namespace apptest {

class FakeSoffice {
public:
    explicit FakeSoffice(int exitCode = 0, int convertSeconds = 0, bool writes = true)
    {
        SetConvertSeconds(convertSeconds);
        const std::string script = m_bin / "soffice";
        std::ofstream(script) << "#!/bin/sh\n"
                                 "PATH=/usr/bin:/bin\n"
                                 "here=$(dirname \"$0\")\n"
                                 "prev=; out=; convert=; for a in \"$@\"; do\n"
                                 "  [ \"$prev\" = --outdir ] && out=$a; [ \"$a\" = --convert-to ] && convert=1\n"
                                 "  prev=$a; last=$a\n"
                                 "done\n"
                                 "if [ -z \"$convert\" ]; then\n"
                                 "  echo $$ >> \"$here/kept-pids.txt\"; printf '%s\\n' \"$@\" >> \"$here/kept-args.txt\"\n"
                                 "  [ " << exitCode << " -eq 0 ] || exit " << exitCode << "\n"
                                 "  : > \"$(dirname \"$last\")/.~lock.$(basename \"$last\")#\"\n"
                                 "  exec sleep 600\n"
                                 "fi\n"
                                 "printf '%s\\n' \"$@\" > \"$here/args.txt\"\n"
                                 "echo $$ >> \"$here/convert-pids.txt\"\n"
                                 "[ " << exitCode << " -eq 0 ] || exit " << exitCode << "\n"
                                 "[ " << (writes ? 1 : 0) << " -eq 1 ] || { sleep $(cat \"$here/convert-seconds\"); exit 0; }\n"
                                 "doc=\"$out/$(basename \"$last\" .rtf).doc\"\n"
                                 "mkdir -p \"$out\" && printf 'DOC:' > \"$doc\"\n"
                                 "sleep $(cat \"$here/convert-seconds\")\n"
                                 "cat \"$last\" >> \"$doc\"\n";
        std::filesystem::permissions(script, std::filesystem::perms::owner_all);
        m_path = std::make_unique<ScopedEnv>("PATH", m_bin.Path().c_str());
    }

    // The installation's bootstrap file, which tells the version as LibreOffice's does.
    void SetVersion(const std::string& version) const
    {
        std::ofstream(m_bin / "bootstraprc") << "[Bootstrap]\nProductKey=LibreOffice " << version << "\n";
    }

    void SetConvertSeconds(int seconds) const { std::ofstream(m_bin / "convert-seconds") << seconds << "\n"; }

    // The arguments of the last conversion; empty when there was none.
    std::vector<std::string> Args() const { return Lines(m_bin / "args.txt"); }
    // The arguments of every start as the kept word processor, one after another.
    std::vector<std::string> KeptArgs() const { return Lines(m_bin / "kept-args.txt"); }
    std::vector<pid_t> KeptPids() const { return Pids(m_bin / "kept-pids.txt"); }
    // Every conversion call, one after another.
    std::vector<pid_t> ConvertPids() const { return Pids(m_bin / "convert-pids.txt"); }

private:
    static std::vector<pid_t> Pids(const std::string& path)
    {
        std::vector<pid_t> pids;
        for (const std::string& line : Lines(path))
            pids.push_back(static_cast<pid_t>(std::stol(line)));
        return pids;
    }
    static std::vector<std::string> Lines(const std::string& path)
    {
        std::vector<std::string> lines;
        std::ifstream in(path);
        for (std::string line; std::getline(in, line);)
            lines.push_back(line);
        return lines;
    }

    TempFolder m_bin{"soffice"};
    std::unique_ptr<ScopedEnv> m_path;
};

// No word processor on PATH.
class NoSoffice {
    TempFolder m_bin{"nosoffice"};
    ScopedEnv m_path{"PATH", m_bin.Path().c_str()};
};

} // namespace apptest
