#pragma once
// A stand-in word processor on PATH: it writes its arguments (without its own name), one a line, to args.txt beside
// itself and, unless told to fail, "DOC:" and the input's bytes into <outdir>/<base>.doc.
#include "tests/support/scoped_env.h"
#include "tests/support/temp_folder.h"

#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <string>
#include <vector>

namespace apptest {

class FakeSoffice {
public:
    explicit FakeSoffice(int exitCode = 0)
    {
        const std::string script = m_bin / "soffice";
        std::ofstream(script) << "#!/bin/sh\n"
                                 "PATH=/usr/bin:/bin\n"
                                 "printf '%s\\n' \"$@\" > \"$(dirname \"$0\")/args.txt\"\n"
                                 "prev=; out=; for a in \"$@\"; do\n"
                                 "  [ \"$prev\" = --outdir ] && out=$a; prev=$a; last=$a\n"
                                 "done\n"
                                 "[ " << exitCode << " -eq 0 ] || exit " << exitCode << "\n"
                                 "mkdir -p \"$out\" && { printf 'DOC:'; cat \"$last\"; } > \"$out/$(basename \"$last\" .rtf).doc\"\n";
        std::filesystem::permissions(script, std::filesystem::perms::owner_all);
        m_path = std::make_unique<ScopedEnv>("PATH", m_bin.Path().c_str());
    }

    // The arguments of the last run; empty when it was not run.
    std::vector<std::string> Args() const
    {
        std::vector<std::string> args;
        std::ifstream in(m_bin / "args.txt");
        for (std::string line; std::getline(in, line);)
            args.push_back(line);
        return args;
    }

private:
    TempFolder m_bin{"soffice"};
    std::unique_ptr<ScopedEnv> m_path;
};

// No word processor on PATH.
class NoSoffice {
    TempFolder m_bin{"nosoffice"};
    ScopedEnv m_path{"PATH", m_bin.Path().c_str()};
};

inline std::string ReadBytes(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

} // namespace apptest
