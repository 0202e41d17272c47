/*
 * Walks a page's drawable resources depth first. WalkPage starts from the page's resource
 * dictionary and from each annotation appearance. WalkResources descends into Type 3 fonts, forms
 * and tiling patterns. Resolve fetches each indirect object at most once per walk through
 * m_walked, so loops end. SimpleFontsHaveNames runs such walks to check font names.
 */
#include "converter/pdf/resource_walk.h"

#include <Page.h>
#include <Stream.h>
#include <XRef.h>

namespace {

// Bounds recursion through directly nested resources, which m_walked does not track because it
// records only references.
constexpr int kResourceDepth = 32;

template <class F>
void ForEachValue(const Object& dict, F f)
{
    if (!dict.isDict())
        return;
    for (int i = 0; i < dict.dictGetLength(); ++i)
        f(dict.dictGetValNF(i));
}

} // namespace

Object CResourceWalk::Resolve(const Object& object)
{
    if (!object.isRef())
        return object.copy();
    // A reference already fetched in this walk resolves to null, so a loop stops there. Only the
    // number is recorded, so another generation of the same number counts as seen.
    if (!m_walked.insert(object.getRefNum()).second)
        return Object(objNull);
    return m_xref.fetch(object.getRef());
}

void CResourceWalk::WalkResources(const Object& resources, int depth)
{
    const Object dict = Resolve(resources);
    // The depth is checked after Resolve, so the reference at the cut-off is still marked as
    // walked.
    if (!dict.isDict() || depth > kResourceDepth)
        return;
    ForEachValue(dict.dictLookup("Font"), [&](const Object& entry) {
        const Object font = Resolve(entry);
        if (!font.isDict())
            return;
        if (onFont)
            onFont(font);
        if (font.dictLookup("Subtype").isName("Type3"))
            WalkResources(font.dictLookupNF("Resources"), depth + 1);
    });
    // Forms and tiling patterns have resources of their own.
    for (const char* kind : {"XObject", "Pattern"})
        ForEachValue(dict.dictLookup(kind), [&](const Object& entry) {
            const Object object = Resolve(entry);
            if (object.isStream())
                WalkResources(object.streamGetDict()->lookupNF("Resources"), depth + 1);
        });
}

void CResourceWalk::WalkPage(Page& page)
{
    WalkResources(*page.getResourceDictObject());
    const Object annots = page.getAnnotsObject(&m_xref);
    if (!annots.isArray())
        return;
    for (int i = 0; i < annots.arrayGetLength(); ++i) {
        const Object annot = annots.arrayGet(i);
        if (!annot.isDict())
            continue;
        const Object appearances = annot.dictLookup("AP");
        if (!appearances.isDict())
            continue;
        for (const char* kind : {"N", "R", "D"}) {
            // The unresolved entry is kept so that WalkAppearance can report its reference. A
            // direct stream is skipped there.
            const Object& entry = appearances.dictLookupNF(kind);
            const Object value = Resolve(entry);
            if (value.isStream()) {
                WalkAppearance(entry, value);
            } else if (value.isDict()) {
                // One stream per appearance state.
                for (int k = 0; k < value.dictGetLength(); ++k)
                    WalkAppearance(value.dictGetValNF(k), Resolve(value.dictGetValNF(k)));
            }
        }
    }
}

void CResourceWalk::WalkAppearance(const Object& entry, const Object& stream)
{
    if (!entry.isRef() || !stream.isStream())
        return;
    if (onAppearance)
        onAppearance(entry.getRef(), stream);
    // Appearance resources start at depth 1, one level below the page's.
    WalkResources(stream.streamGetDict()->lookupNF("Resources"), 1);
}

bool SimpleFontsHaveNames(XRef& xref, Page& page)
{
    bool named = true;
    auto walkPage = [&] {
        CResourceWalk walk(xref);
        walk.onFont = [&](const Object& font) {
            const Object subtype = font.dictLookup("Subtype");
            // Type 0 and Type 3 fonts are exempt. Any other font whose BaseFont is missing or not
            // a name clears named.
            if (!subtype.isName("Type3") && !subtype.isName("Type0") && !font.dictLookup("BaseFont").isName())
                named = false;
        };
        walk.WalkPage(page);
    };
    walkPage();
    // A fetch of the walk may have made Poppler rebuild its table (it does so once at most), after
    // which a font already walked may be another object: the device reads the table as it stands.
    if (named)
        walkPage();
    return named;
}
