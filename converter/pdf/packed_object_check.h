#pragma once
#include <map>
#include <optional>
#include <string>
#include <vector>

class XRef;

// Objects packed in object streams, judged as the objects of the file are: each either parses
// completely or counts as missing. Poppler unpacks each object from its offset up to the next
// object's and keeps whatever part of it it could read.
class CPackedObjectCheck {
public:
    explicit CPackedObjectCheck(XRef& xref) : m_xref(xref) {}

    // The object num, packed at index of the object stream streamNum. True also where Poppler
    // itself finds nothing (no such stream, a header it rejects, another object at that index).
    bool Parses(int num, int streamNum, int index);

private:
    struct Unpacked {
        std::string bytes;
        // Per index: object number, and where its bytes begin and end.
        struct Slot {
            int num;
            size_t begin;
            size_t end;
        };
        std::vector<Slot> slots;
    };

    // None where Poppler would not unpack the stream.
    std::optional<Unpacked> Unpack(int streamNum);

    XRef& m_xref;
    std::map<int, std::optional<Unpacked>> m_streams;
};
