/*
 * Builds the left-out notice and hands it to the current job's parameters; without a current job
 * nothing is sent.
 */
#include "converter/graphics/picture_notice.h"

#include "platform/format.h"
#include "xml2rtf/base/convert_para.h"
#include "xml2rtf/base/current_job.h"

#include <string>

void ReportPictureLeftOut(int32_t picture, std::string_view reason)
{
    CConvertPara* para = CurrentJobPara();
    if (!para)
        return;
    // %.*s prints the reason by its length, since a string_view need not end in a null.
    const std::string text = StrFormat("Page %d, picture %d left out: %.*s.", para->m_nCurPage, picture,
                                       static_cast<int>(reason.size()), reason.data());
    para->OnNotice(CConvertPara::kNoticePictureLeftOut, text.c_str());
}
