/*
 * Converts pdf2xml units to twips under a per-thread page factor. Each CRtfPageScale saves the
 * factor in force and restores it when destroyed, so nested scopes must end in reverse order.
 */
#include "xml2rtf/base/units.h"

#include <cmath>
#include <limits>

namespace {

thread_local double t_pageScale = 1.0;

} // namespace

CRtfPageScale::CRtfPageScale(double factor) : m_previous(t_pageScale)
{
    t_pageScale = factor;
}

CRtfPageScale::~CRtfPageScale()
{
    t_pageScale = m_previous;
}

double CRtfPageScale::Current()
{
    return t_pageScale;
}

int32_t XmlToTwipsD(double value)
{
    double twips = value * kTwipsPerXmlUnit;
    if (t_pageScale != 1.0)
        twips *= t_pageScale;
    // Truncation goes toward zero: 10 units give 136.666 and so 136 twips, and -10 units give
    // -136.
    twips = std::trunc(twips);
    // Out of range (or not a number) the conversion has always given the integer minimum.
    if (!(twips >= std::numeric_limits<int32_t>::min() && twips <= std::numeric_limits<int32_t>::max()))
        return std::numeric_limits<int32_t>::min();
    return static_cast<int32_t>(twips);
}

int32_t XmlToTwips(int32_t value)
{
    return XmlToTwipsD(static_cast<double>(value));
}
