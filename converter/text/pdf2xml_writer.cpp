/*
 * Prepares and runs the conversion of a whole PDF document into one XML file.
 * PrepareTextExtraction stores the page range start and the image word in process-wide settings,
 * and sets the PDF core's error reporting and text encoding. RenderPdf2Xml reads those settings,
 * collects the document's info strings and hands an output device every page from the first page
 * to the last.
 */
#include "converter/text/pdf2xml_writer.h"

#include <Catalog.h>
#include <GlobalParams.h>
#include <PDFDoc.h>

#include "converter/text/doc_info.h"
#include "converter/text/output_dev.h"
#include "converter/text/xml_settings.h"

void PrepareTextExtraction(const std::string& imageType)
{
    g_xmlFirstPage = 1;
    g_xmlLastPage = 1;
    g_xmlImageExt = imageType.substr(0, kImageExtMax);
    if (globalParams) {
        globalParams->setErrQuiet(false);
        globalParams->setTextEncoding(g_xmlEncoding);
    }
}

int RenderPdf2Xml(PDFDoc& doc, const std::string& fileBase)
{
    std::optional<std::string> title, author, keywords, subject, date;
    Object info = doc.getDocInfo();
    if (info.isDict()) {
        Dict* dict = info.getDict();
        title = LookupInfoText(dict, "Title");
        author = LookupInfoText(dict, "Author");
        keywords = LookupInfoText(dict, "Keywords");
        subject = LookupInfoText(dict, "Subject");
        // ModDate wins; CreationDate is looked up only when no ModDate date came back.
        date = LookupInfoDate(dict, "ModDate");
        if (!date)
            date = LookupInfoDate(dict, "CreationDate");
    }
    std::string imageExt = ChooseImageExtension(g_xmlImageExt);
    Object* outline = doc.getCatalog() ? doc.getCatalog()->getOutline() : nullptr;
    int withOutline = outline && outline->isDict();

    // An absent entry becomes an empty string; a present one is moved out of its optional.
    auto given = [](std::optional<std::string>& value) { return value ? std::move(*value) : std::string(); };
    HtmlOutputDev device(fileBase, given(title), given(author), given(keywords), given(subject), given(date),
                         imageExt, g_xmlKeepOrder, g_xmlFirstPage, withOutline);
    if (!device.IsOpen())
        return -1;
    g_xmlLastPage = doc.getNumPages();
    doc.displayPages(&device, g_xmlFirstPage, g_xmlLastPage, 72 * g_xmlScale, 72 * g_xmlScale, 0, true, true, true,
                     &CStateNesting::StopsPage, &device.Nesting());
    return device.Finish() ? g_xmlLastPage : -1;
}
