#pragma once
#include <Object.h>

#include <memory>
#include <vector>

class GfxColorSpace;
class GfxICCBasedColorSpace;
class OutputDev;

// The ICC-based colour spaces of one document, carried from the PostScript device of one page
// to that of the next.
//
// Poppler keeps the colour transforms it builds from an ICC profile in a small cache of the
// output device, keyed by the profile's stream; building them is the dearest part of reading
// such a colour space. Each page has a device of its own, so without this every page would
// build them again for the same profiles. A colour space taken from the cache is a copy of
// the one that was built, with the same transforms, so the page comes out the same.
class CIccColorSpaceCarry {
public:
    CIccColorSpaceCarry();
    ~CIccColorSpaceCarry();
    CIccColorSpaceCarry(const CIccColorSpaceCarry&) = delete;
    CIccColorSpaceCarry& operator=(const CIccColorSpaceCarry&) = delete;

    // Puts copies of the carried colour spaces into the device's cache.
    void LendTo(OutputDev& device) const;
    // Notes the profile of an ICC-based colour space (or of one it is built on) that the device
    // has read, so that TakeFrom looks for it.
    void Note(GfxColorSpace* space);
    // Keeps what the device's cache holds of the profiles lent or noted.
    void TakeFrom(OutputDev& device);
    // Forgets everything: for another document.
    void Clear();

private:
    struct Entry {
        Ref profile;
        std::unique_ptr<GfxICCBasedColorSpace> space;
    };
    // At most as many as the device's cache holds.
    std::vector<Entry> m_entries;
    std::vector<Ref> m_noted;
};

// Makes the PostScript form of the ICC-based colour space that space is or is built on, which the
// colour space keeps for the PostScript device to write. The colour library makes it in a buffer
// of its own for the whole process, so two pages printed at once must not make theirs at the
// same time: this makes them one at a time, before the device asks for them. The device writes
// a profile's form once and names it afterwards: a profile in done (which this extends) is not
// made again.
void PrepareIccPostScript(GfxColorSpace* space, std::vector<Ref>& done);
