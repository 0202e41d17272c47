/*
 * Builds path and picture records from captured text and appends them to a shape list, either the
 * global g_shapeList or one the caller passes, and FreeShapes later deletes them. The global
 * overloads only forward to the list-taking ones, so both routes fill the records the same way.
 */
#include "xml2rtf/shapes/shape_list.h"

#include "xml2rtf/base/safe_handle.h"
#include "xml2rtf/shapes/image.h"
#include "xml2rtf/shapes/line.h"

std::vector<CRtfShpObject*> g_shapeList;
int32_t g_nextShapeId = 2027;

int32_t AddLineShape(const std::string& text, int32_t fillOpacity, int32_t zOrder, int32_t seq)
{
    return AddLineShape(g_shapeList, text, fillOpacity, zOrder, seq);
}

int32_t AddImageShape(const std::string& ctmText, const std::string& fillColorText,
                      const std::string& clipText, int32_t zOrder, int32_t seq)
{
    return AddImageShape(g_shapeList, ctmText, fillColorText, clipText, zOrder, seq);
}

int32_t AddLineShape(std::vector<CRtfShpObject*>& list, const std::string& text, int32_t fillOpacity,
                     int32_t zOrder, int32_t seq)
{
    auto* line = new CRtfLine();
    line->m_nType = CRtfShpObject::kPath;
    line->m_nZOrder = zOrder;
    line->m_nSeq = seq;
    line->m_nFillOpacity = fillOpacity;
    line->SetPathText(text);
    list.push_back(line);
    return 1;
}

int32_t AddImageShape(std::vector<CRtfShpObject*>& list, const std::string& ctmText,
                      const std::string& fillColorText, const std::string& clipText, int32_t zOrder, int32_t seq)
{
    TSafeHandle<CRtfImage> image(new CRtfImage());
    image->m_nType = CRtfShpObject::kImage;
    image->m_nZOrder = zOrder;
    image->m_nSeq = seq;
    image->SetCtmText(ctmText);
    image->SetFillColorText(fillColorText);
    image->SetClipText(clipText);
    list.push_back(image.Get());
    return 1;
}

void FreeCapturedShapes()
{
    FreeShapes(g_shapeList);
}

void FreeShapes(std::vector<CRtfShpObject*>& list)
{
    // Deleting through the base pointer relies on CRtfShpObject's virtual destructor. Clearing
    // afterwards leaves no dangling pointers, so a second call finds an empty list and does
    // nothing.
    for (CRtfShpObject* shape : list)
        delete shape;
    list.clear();
}
