/*
 * Checks objects packed in object streams by unpacking each stream once and caching the result per
 * stream number. Unpack decodes the stream, reads its header of number and offset pairs, and turns
 * consecutive offsets into byte slots. Parses finds the slot at the given index and requires the
 * object there to parse completely, with no streams allowed.
 */
#include "converter/pdf/packed_object_check.h"

#include "converter/pdf/strict_object_reader.h"

#include <Lexer.h>
#include <Stream.h>
#include <XRef.h>

#include <algorithm>
#include <climits>

namespace {

// A lexer's own stream over part of the bytes.
Stream* BytesOf(const std::string& bytes, size_t begin, size_t end)
{
    // The stream reads the string's buffer in place, so the bytes must stay unchanged while the
    // lexer uses it.
    return new MemStream(bytes.data(), static_cast<Goffset>(begin), static_cast<Goffset>(end - begin),
                         Object(objNull));
}

} // namespace

bool CPackedObjectCheck::Parses(int num, int streamNum, int index)
{
    auto found = m_streams.find(streamNum);
    // A failed unpack is cached as nullopt too, so a bad stream is fetched and decoded only once,
    // however many objects name it.
    if (found == m_streams.end())
        found = m_streams.emplace(streamNum, Unpack(streamNum)).first;
    const std::optional<Unpacked>& unpacked = found->second;
    if (!unpacked || index < 0 || static_cast<size_t>(index) >= unpacked->slots.size())
        return true;
    const Unpacked::Slot& slot = unpacked->slots[static_cast<size_t>(index)];
    // Another object at that index is not this entry's to judge, so it counts as parsing.
    if (slot.num != num)
        return true;
    Lexer lexer(nullptr, BytesOf(unpacked->bytes, slot.begin, slot.end));
    CStrictObjectReader reader(lexer);
    return reader.Read(/*allowStreams=*/false) == CStrictObjectReader::EResult::Parsed;
}

std::optional<CPackedObjectCheck::Unpacked> CPackedObjectCheck::Unpack(int streamNum)
{
    Object stream = m_xref.fetch(streamNum, 0);
    if (!stream.isStream())
        return std::nullopt;
    Dict* dict = stream.streamGetDict();
    const Object count = dict->lookup("N");
    const Object first = dict->lookup("First");
    if (!count.isInt() || !first.isInt() || count.getInt() <= 0 || first.getInt() < 0 ||
        count.getInt() >= INT_MAX / 16)
        return std::nullopt;

    Unpacked unpacked;
    stream.getStream()->fillString(unpacked.bytes);
    stream.getStream()->close();
    const size_t start = static_cast<size_t>(first.getInt());
    if (start > unpacked.bytes.size())
        return std::nullopt;

    // The header: pairs of object number and offset from "First", offsets never decreasing.
    Lexer header(nullptr, BytesOf(unpacked.bytes, 0, start));
    const size_t objects = static_cast<size_t>(count.getInt());
    std::vector<std::pair<int, long long>> entries;
    for (size_t i = 0; i < objects; ++i) {
        const Object number = header.getObj();
        const Object offset = header.getObj();
        // Offsets must not decrease: with 10 followed by 4, a slot would end before it begins.
        if (!number.isInt() || !offset.isInt() || number.getInt() < 0 || offset.getInt() < 0 ||
            (i > 0 && offset.getInt() < entries.back().second))
            return std::nullopt;
        entries.emplace_back(number.getInt(), offset.getInt());
    }
    const size_t size = unpacked.bytes.size();
    for (size_t i = 0; i < objects; ++i) {
        // Offsets past the data are clamped to its size, so a slot may be empty but never reaches
        // outside the bytes. For example, size 50, First 20 and offsets 0, 12, 40 give slots
        // [20,32), [32,50) and [50,50).
        auto at = [&](size_t k) { return std::min(size, start + static_cast<size_t>(entries[k].second)); };
        unpacked.slots.push_back({entries[i].first, at(i), i + 1 < objects ? at(i + 1) : size});
    }
    return unpacked;
}
