#pragma once
#include <cstddef>
#include <optional>
#include <string>
#include <vector>

// A stretch of a content stream's decoded bytes, [begin, end).
struct ContentRange {
    size_t begin;
    size_t end;
    bool operator==(const ContentRange&) const = default;
};

// The stretches of a content (its parts one after another, as the PDF core runs them) that
// run under the converter's rules, in order; none when all of it runs as the core would run
// it. Two things differ from the core: the content stops after the last operator before an
// object that does not parse (where an operator follows it, else nothing would run anyway),
// and an inline image whose dictionary does not parse is not drawn, the content going on
// from where reading its dictionary stopped.
std::optional<std::vector<ContentRange>> FindRunningParts(const std::string& content);
