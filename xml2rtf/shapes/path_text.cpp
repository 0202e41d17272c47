#include "xml2rtf/shapes/path_text.h"

#include <charconv>
#include <cmath>
#include <limits>

namespace {

constexpr std::string_view kBlanks = " \t";

std::string_view TrimLeft(std::string_view text)
{
    const size_t first = text.find_first_not_of(kBlanks);
    return first == std::string_view::npos ? std::string_view() : text.substr(first);
}

// The operator is the last blank-separated word; the whole line when nothing follows a blank.
std::string_view LineOperator(std::string_view line)
{
    const size_t blank = line.rfind(' ');
    if (blank == std::string_view::npos || blank + 1 == line.size())
        return line;
    return line.substr(blank + 1);
}

std::string_view LineOperands(std::string_view line, std::string_view op)
{
    return op.size() == line.size() ? std::string_view() : line.substr(0, line.size() - op.size());
}

double Operand(const std::vector<std::string_view>& operands, size_t i)
{
    return i < operands.size() ? ReadNumber(operands[i]) : 0.0;
}

// A component beyond a float's range is nonsense anyway; it must not be undefined.
float ToFloat(double value)
{
    constexpr double kMax = std::numeric_limits<float>::max();
    return static_cast<float>(value > kMax ? kMax : value < -kMax ? -kMax : value);
}

int32_t LowByte(int32_t value)
{
    return value & 0xFF;
}

int32_t PackColor(int32_t r, int32_t g, int32_t b)
{
    return LowByte(r) + 256 * LowByte(g) + 65536 * LowByte(b);
}

// Line width w in EMUs, scaled by the matrix entry that maps the path's x axis.
int32_t LineWidth(double w, const RtfMatrix& m, int32_t rotation)
{
    const double s = rotation == 90 || rotation == 270 ? m.b : m.a;
    return TruncToInt32(w * std::fabs(s) * 2 / 3 * 12700 + 0.5);
}

void ReadMatrix(std::string_view line, RtfMatrix& m)
{
    // "[a b c d e f] cm": the numbers between the first character and the last "]".
    const size_t close = line.rfind(']');
    if (close != std::string_view::npos)
        line = line.substr(0, close);
    line.remove_prefix(line.empty() ? 0 : 1);
    double* slots[] = {&m.a, &m.b, &m.c, &m.d, &m.e, &m.f};
    const std::vector<std::string_view> numbers = SplitOperands(line);
    for (size_t i = 0; i < numbers.size() && i < 6; ++i)
        *slots[i] = ReadNumber(numbers[i]);
}

// Any dash length or phase other than 0 dashes the line.
int32_t ReadDashing(std::string_view line)
{
    std::string text(line.substr(0, line.empty() ? 0 : line.size() - 1));
    std::erase_if(text, [](char ch) { return ch == '[' || ch == ']'; });
    const std::vector<std::string_view> numbers = SplitOperands(text);
    return !numbers.empty() && ReadNumber(numbers[0]) != 0 ? 6 : 0;
}

} // namespace

bool NextPathLine(std::string_view text, size_t& pos, size_t& start, std::string_view& line)
{
    while (pos < text.size()) {
        const size_t end = text.find('\n', pos);
        const size_t stop = end == std::string_view::npos ? text.size() : end;
        start = pos;
        pos = end == std::string_view::npos ? text.size() : end + 1;
        if (stop > start) {
            line = text.substr(start, stop - start);
            return true;
        }
    }
    return false;
}

std::vector<std::string_view> SplitOperands(std::string_view text)
{
    std::vector<std::string_view> pieces;
    SplitOperands(text, pieces);
    return pieces;
}

void SplitOperands(std::string_view text, std::vector<std::string_view>& pieces)
{
    pieces.clear();
    size_t pos = 0;
    while ((pos = text.find_first_not_of(kBlanks, pos)) != std::string_view::npos) {
        const size_t end = text.find_first_of(kBlanks, pos);
        const size_t stop = end == std::string_view::npos ? text.size() : end;
        pieces.push_back(text.substr(pos, stop - pos));
        pos = stop;
    }
}

double ReadNumber(std::string_view text)
{
    text = TrimLeft(text);
    if (!text.empty() && text.front() == '+')
        text.remove_prefix(1);
    double value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    (void)end;
    return error == std::errc() && std::isfinite(value) ? value : 0.0;
}

int32_t TruncToInt32(double value)
{
    const double t = std::trunc(value);
    if (!(t >= std::numeric_limits<int32_t>::min() && t <= std::numeric_limits<int32_t>::max()))
        return std::numeric_limits<int32_t>::min();
    return static_cast<int32_t>(t);
}

int32_t GrayToColor(double v)
{
    if (v == 1)
        return 16777215;
    if (v == 0)
        return 0;
    return LowByte(TruncToInt32(v * 255)) * 65793;
}

int32_t RgbToColor(double r, double g, double b)
{
    return PackColor(TruncToInt32(r * 255 + 0.5), TruncToInt32(g * 255 + 0.5), TruncToInt32(b * 255 + 0.5));
}

void CmykToRgb(float c, float m, float y, float k, int32_t& r, int32_t& g, int32_t& b)
{
    const double black = k;
    auto component = [black](float ink) {
        return TruncToInt32((1 - (black + ink * (1 - black))) * 255 + 0.5);
    };
    r = component(c);
    g = component(m);
    b = component(y);
}

int32_t MatrixRotation(const RtfMatrix& m, int32_t rotation)
{
    // Each test starts from the result of the one before.
    if (m.a == 0 && m.d == 0 && m.c >= 0)
        rotation = 90;
    if (m.a == 0 && m.b == 0 && m.c == 0)
        rotation = 180;
    if (m.a == 0 && m.d == 0 && m.c == 0)
        rotation = 270;
    return rotation;
}

RtfPathState ReadPathText(std::string_view text)
{
    RtfPathState state;
    // The final line feed goes; the paint operator is the last line.
    if (!text.empty())
        text.remove_suffix(1);
    const size_t lastBreak = text.rfind('\n');
    state.paintOp = lastBreak == std::string_view::npos ? text : text.substr(lastBreak + 1);
    state.strokes = state.paintOp == "S";
    state.fills = state.paintOp.find('f') != std::string::npos;

    // One set of inks for "k" and "K", kept from one such line to the next.
    float inks[4] = {0, 0, 0, 0};
    size_t pos = 0;
    size_t start = 0;
    std::string_view raw;
    while (NextPathLine(text, pos, start, raw)) {
        const std::string_view line = TrimLeft(raw);
        const std::string_view op = LineOperator(line);
        // Most lines are path lines, kept as they are: only colour and width lines are split.
        auto operands = [&] { return SplitOperands(LineOperands(line, op)); };
        if (op == "cm") {
            ReadMatrix(line, state.matrix);
            state.rotation = MatrixRotation(state.matrix, state.rotation);
        } else if (op == "w") {
            state.lineWidth = LineWidth(Operand(operands(), 0), state.matrix, state.rotation);
        } else if (op == "d") {
            state.dashing = ReadDashing(line);
        } else if (op == "k" || op == "K") {
            const std::vector<std::string_view> values = operands();
            for (size_t i = 0; i < values.size() && i < 4; ++i)
                inks[i] = ToFloat(ReadNumber(values[i]));
            int32_t r = 0, g = 0, b = 0;
            CmykToRgb(inks[0], inks[1], inks[2], inks[3], r, g, b);
            (op == "k" ? state.fillColor : state.strokeColor) = PackColor(r, g, b);
        } else if (op == "g" || op == "G") {
            (op == "g" ? state.fillColor : state.strokeColor) = GrayToColor(Operand(operands(), 0));
        } else if (op == "rg" || op == "RG") {
            const std::vector<std::string_view> values = operands();
            (op == "rg" ? state.fillColor : state.strokeColor) =
                RgbToColor(Operand(values, 0), Operand(values, 1), Operand(values, 2));
        } else if (op == "re" || op == "c" || op == "l" || op == "m" || op == "h") {
            state.pathLines.append(line);
            state.pathLines += '\n';
        } else if (op == "W" || op == "W*") {
            // A clip path is not drawn.
            state.pathLines.clear();
        }
        // "i", "j", "J", "M", "ck", "CK", the paint operator and anything else: no effect.
    }
    return state;
}
