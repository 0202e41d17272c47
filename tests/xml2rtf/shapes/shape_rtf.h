#pragma once
// Reads back the freeform shapes of a path record's RTF, for tests.
#include <cstdint>
#include <map>
#include <regex>
#include <string>
#include <vector>

namespace shapetest {

struct Shape {
    // \shpleft, \shptop, ... by name without "shp"; \shplid as "lid", \shpz as "z".
    std::map<std::string, int64_t> words;
    // Shape properties in order; a name may come twice (lineColor).
    std::vector<std::pair<std::string, std::string>> props;

    std::string Prop(const std::string& name) const
    {
        for (const auto& [n, v] : props)
            if (n == name)
                return v;
        return "(none)";
    }
    int64_t Int(const std::string& name) const { return std::stoll(Prop(name)); }
    int64_t Count(const std::string& name) const
    {
        int64_t count = 0;
        for (const auto& prop : props)
            count += prop.first == name;
        return count;
    }
};

inline std::vector<Shape> ParseShapes(const std::string& rtf)
{
    static const std::regex word(R"(\\shp(left|top|right|bottom|lid|z)(-?\d+))");
    static const std::regex prop(R"(\{\\sp\{\\sn ([A-Za-z]+)\}\{\\sv ([^}]*)\}\})");
    std::vector<Shape> shapes;
    const std::string start = "\n{\\shp{";
    for (size_t pos = rtf.find(start); pos != std::string::npos;) {
        const size_t next = rtf.find(start, pos + 1);
        const std::string text = rtf.substr(pos, next == std::string::npos ? std::string::npos : next - pos);
        Shape shape;
        for (std::sregex_iterator it(text.begin(), text.end(), word), end; it != end; ++it)
            shape.words[(*it)[1]] = std::stoll((*it)[2]);
        for (std::sregex_iterator it(text.begin(), text.end(), prop), end; it != end; ++it)
            shape.props.emplace_back((*it)[1], (*it)[2]);
        shapes.push_back(std::move(shape));
        pos = next;
    }
    return shapes;
}

// The number of points a vertex list "8;n;(x,y);..." holds, checked against its own count.
inline int64_t VertexCount(const std::string& vertices)
{
    int64_t points = 0;
    for (char ch : vertices)
        points += ch == '(';
    return points;
}

} // namespace shapetest
