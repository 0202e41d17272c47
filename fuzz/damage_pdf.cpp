// Writes damaged copies of PDF files, the kinds of damage real files show, for converting
// them with the sanitizers watching:
//
//   damage_pdf OUT_DIR FILE.pdf...
//
// For each FILE it writes OUT_DIR/NAME.KIND.pdf for the kinds below where they apply.

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <optional>
#include <regex>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;

using Damage = std::function<std::optional<std::string>(const std::string&)>;

// Every direct "/Length n" changed by delta (never below 0); none when the file has none.
std::optional<std::string> ShiftLengths(const std::string& pdf, long delta)
{
    static const std::regex length(R"(/Length\s+(\d+)(?!\s+\d+\s+R))");
    std::string out;
    auto last = pdf.cbegin();
    bool changed = false;
    for (std::sregex_iterator it(pdf.begin(), pdf.end(), length), end; it != end; ++it) {
        const std::smatch& match = *it;
        out.append(last, match[1].first);
        const long value = std::max(0L, std::stol(match[1].str()) + delta);
        out += std::to_string(value);
        last = match[1].second;
        changed = true;
    }
    if (!changed)
        return std::nullopt;
    out.append(last, pdf.cend());
    return out;
}

// Bytes put in after the header line: every offset of the table points short of its object.
std::optional<std::string> MoveObjects(const std::string& pdf)
{
    const size_t header = pdf.find('\n');
    if (header == std::string::npos)
        return std::nullopt;
    return pdf.substr(0, header + 1) + "% moved by thirty-seven bytes ...\n" + pdf.substr(header + 1);
}

// The offsets of a classic table's entries in use, each given to the next entry: the table
// points every object at another one.
std::optional<std::string> RotateOffsets(const std::string& pdf)
{
    static const std::regex entry(R"((\d{10}) (\d{5}) n)");
    std::vector<std::smatch> entries;
    for (std::sregex_iterator it(pdf.begin(), pdf.end(), entry), end; it != end; ++it)
        entries.push_back(*it);
    if (entries.size() < 2)
        return std::nullopt;
    std::string out = pdf;
    for (size_t i = 0; i < entries.size(); ++i) {
        const std::string offset = entries[(i + 1) % entries.size()][1].str();
        out.replace(static_cast<size_t>(entries[i].position(1)), offset.size(), offset);
    }
    return out;
}

// No way to the table: the whole file is scanned for its objects.
std::optional<std::string> HideTable(const std::string& pdf)
{
    const size_t at = pdf.rfind("startxref");
    if (at == std::string::npos)
        return std::nullopt;
    std::string out = pdf;
    out.replace(at, 9, "startxrex");
    return out;
}

std::optional<std::string> Truncate(const std::string& pdf, int percent)
{
    if (pdf.size() < 100)
        return std::nullopt;
    return pdf.substr(0, pdf.size() * static_cast<size_t>(percent) / 100);
}

} // namespace

int main(int argc, char** argv)
{
    if (argc < 3) {
        std::fprintf(stderr, "usage: damage_pdf OUT_DIR FILE.pdf...\n");
        return 2;
    }
    const std::vector<std::pair<const char*, Damage>> kinds = {
        {"length-short", [](const std::string& p) { return ShiftLengths(p, -7); }},
        {"length-long", [](const std::string& p) { return ShiftLengths(p, 13); }},
        {"moved", MoveObjects},
        {"rotated-table", RotateOffsets},
        {"no-table", HideTable},
        {"cut-25", [](const std::string& p) { return Truncate(p, 25); }},
        {"cut-50", [](const std::string& p) { return Truncate(p, 50); }},
        {"cut-75", [](const std::string& p) { return Truncate(p, 75); }},
        {"cut-98", [](const std::string& p) { return Truncate(p, 98); }},
    };
    const fs::path out = argv[1];
    std::error_code ec;
    fs::create_directories(out, ec);
    int written = 0;
    for (int i = 2; i < argc; ++i) {
        std::ifstream in(argv[i], std::ios::binary);
        const std::string pdf((std::istreambuf_iterator<char>(in)), {});
        const std::string name = fs::path(argv[i]).stem().string();
        for (const auto& [kind, damage] : kinds) {
            if (const std::optional<std::string> damaged = damage(pdf)) {
                std::ofstream(out / (name + "." + kind + ".pdf"), std::ios::binary) << *damaged;
                ++written;
            }
        }
    }
    std::printf("%d damaged copies in %s\n", written, out.c_str());
    return 0;
}
