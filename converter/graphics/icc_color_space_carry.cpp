/*
 * Carries Poppler's cached ICC-based colour spaces from the output device of one page to that of
 * the next. LendTo fills a new device's cache with copies. Note gathers the profiles the device
 * reads during the page. TakeFrom then copies back from the device's cache whichever of those
 * profiles it still holds, noted ones first, keeping no more than the cache holds.
 * PrepareIccPostScript makes a colour space's PostScript form under one process-wide lock,
 * skipping profiles already listed in done.
 */
#include "converter/graphics/icc_color_space_carry.h"

#include <GfxState.h>
#include <OutputDev.h>

#include <algorithm>
#include <mutex>

namespace {

// The number of colour spaces Poppler's device cache holds.
constexpr size_t kCacheSize = 5;

// The ICC-based colour space that space is or is built on, or none.
GfxICCBasedColorSpace* IccBaseOf(GfxColorSpace* space)
{
    // Each wrapping space is followed to the space under it; a pattern space with no underlying
    // space yields null, which ends the loop.
    while (space) {
        switch (space->getMode()) {
        case csICCBased: return static_cast<GfxICCBasedColorSpace*>(space);
        case csIndexed: space = static_cast<GfxIndexedColorSpace*>(space)->getBase(); break;
        case csSeparation: space = static_cast<GfxSeparationColorSpace*>(space)->getAlt(); break;
        case csDeviceN: space = static_cast<GfxDeviceNColorSpace*>(space)->getAlt(); break;
        case csPattern: space = static_cast<GfxPatternColorSpace*>(space)->getUnder(); break;
        default: return nullptr;
        }
    }
    return nullptr;
}

} // namespace

CIccColorSpaceCarry::CIccColorSpaceCarry() = default;
CIccColorSpaceCarry::~CIccColorSpaceCarry() = default;

void CIccColorSpaceCarry::LendTo(OutputDev& device) const
{
    // The cache puts each new entry first: the most recently used goes in last.
    for (auto it = m_entries.rbegin(); it != m_entries.rend(); ++it)
        device.getIccColorSpaceCache()->put(it->profile, static_cast<GfxICCBasedColorSpace*>(it->space->copy()));
}

void CIccColorSpaceCarry::TakeFrom(OutputDev& device)
{
    // Noted profiles go first, so when more than kCacheSize are known, the ones this page read win
    // over ones that were only lent; clearing the moved-from vector lets the next page note
    // afresh.
    std::vector<Ref> profiles = std::move(m_noted);
    m_noted.clear();
    for (const Entry& entry : m_entries) {
        if (std::find(profiles.begin(), profiles.end(), entry.profile) == profiles.end())
            profiles.push_back(entry.profile);
    }
    std::vector<Entry> kept;
    for (const Ref& profile : profiles) {
        if (kept.size() == kCacheSize)
            break;
        // A profile the device's cache has since dropped is not found and is left out of what is
        // carried.
        if (GfxICCBasedColorSpace* space = device.getIccColorSpaceCache()->lookup(profile))
            kept.push_back({profile, std::unique_ptr<GfxICCBasedColorSpace>(
                                         static_cast<GfxICCBasedColorSpace*>(space->copy()))});
    }
    m_entries = std::move(kept);
}

void PrepareIccPostScript(GfxColorSpace* space, std::vector<Ref>& done)
{
    static std::mutex making;
    GfxICCBasedColorSpace* icc = IccBaseOf(space);
    if (!icc)
        return;
    const Ref profile = icc->getRef();
    // A space without a valid reference is never added to done, so its form is made on every call.
    if (profile != Ref::INVALID()) {
        if (std::find(done.begin(), done.end(), profile) != done.end())
            return;
        done.push_back(profile);
    }
    // Only the making is serialised; the check against done happens before the lock is taken.
    std::lock_guard lock(making);
    icc->getPostScriptCSA();
}

void CIccColorSpaceCarry::Note(GfxColorSpace* space)
{
    if (GfxICCBasedColorSpace* icc = IccBaseOf(space)) {
        const Ref profile = icc->getRef();
        if (profile != Ref::INVALID() && std::find(m_noted.begin(), m_noted.end(), profile) == m_noted.end())
            m_noted.push_back(profile);
    }
}

void CIccColorSpaceCarry::Clear()
{
    m_entries.clear();
    m_noted.clear();
}
