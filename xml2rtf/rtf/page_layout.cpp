#include "xml2rtf/layout/section.h"
#include "xml2rtf/rtf/page.h"

bool CRtfPage::BuildLayout()
{
    TSafeHandle<DebugRtfXmlTextList> ordered = SortLinesByTop();
    if (ordered) {
        // The merge pass takes merged lines out of the page's ordered list while the flow is built.
        delete m_pOrderedLines;
        m_pOrderedLines = ordered.Get();
        BuildFlow(ordered);
    }
    // Every page of flowing text has a section, if only an empty one.
    if (!m_flowingText.m_sections.IsEmpty())
        return false;
    m_flowingText.m_sections.AddTail(new CRtfSection(1));
    return true;
}
