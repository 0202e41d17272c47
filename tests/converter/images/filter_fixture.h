#pragma once
// A page PostScript, picture records and a current job for image filter tests, with a
// Ghostscript of the test's choosing.
#include "converter/images/picture_raster_cache.h"
#include "converter/images/ps_image_filter.h"
#include "tests/support/scoped_env.h"
#include "tests/support/file_bytes.h"
#include "tests/support/temp_folder.h"
#include "xml2rtf/base/convert_para.h"
#include "xml2rtf/base/current_job.h"
#include "xml2rtf/shapes/image.h"
#include "xml2rtf/shapes/shape_list.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <optional>
#include <string>
#include <vector>

namespace imagetest {

namespace fs = std::filesystem;

struct StatusPara final : CConvertPara {
    void SetProgress(int32_t) override {}
    void SetStatus(const char* text) override { m_statuses.push_back(text); }
    void OnFileStart(const std::string&, const std::string&) override {}
    void OnNotice(int32_t code, const char* text) override
    {
        EXPECT_TRUE(code == kNoticePictureLeftOut || code == kNoticePictureCutDown) << text;
        m_codes.push_back(code);
        m_notices.push_back(text);
    }
    std::vector<std::string> m_statuses;
    std::vector<std::string> m_notices;
    std::vector<int32_t> m_codes;
};

// Fake Ghostscripts: "copy" writes its arguments, one a line, to args.txt beside itself and
// copies the PostScript it is given to the output file, so a test reads what Ghostscript was
// handed; "fail" writes nothing and exits 1.
inline constexpr const char* kCopyGhostscript =
    "#!/bin/sh\n"
    "printf '%s\\n' \"$@\" >> \"$(dirname \"$0\")/args.txt\"\n"
    "for a; do case $a in -sOutputFile=*) out=${a#-sOutputFile=};; esac; last=$a; done\n"
    "exec cp \"$last\" \"$out\"\n";
inline constexpr const char* kFailingGhostscript = "#!/bin/sh\nexit 1\n";

class ImageFilterTest : public ::testing::Test {
protected:
    ImageFilterTest()
    {
        m_para.m_nCurPage = 3;
        m_para.m_strImageDevice = "jpeg";
        m_job.m_pPara = &m_para;
        g_currentJob = &m_job;
        FreeCapturedShapes();
        UseGhostscript(kCopyGhostscript);
    }
    ~ImageFilterTest() override
    {
        FreeCapturedShapes();
        g_currentJob = nullptr;
    }

    // Installs a fake Ghostscript with that script.
    void UseGhostscript(const char* script)
    {
        const std::string path = m_folder.Write("gs", script);
        fs::permissions(path, fs::perms::owner_all);
        m_gs.emplace("RIVIZERIZ_GHOSTSCRIPT", path.c_str());
    }

    std::string WritePage(const std::string& postScript) { return m_psPath = m_folder.Write("page.ps", postScript); }

    CRtfImage& AddPicture(const std::string& ctm, const std::string& fill = "0 g\n")
    {
        const int32_t n = static_cast<int32_t>(g_shapeList.size());
        AddImageShape(ctm, fill, "", n, n);
        return *static_cast<CRtfImage*>(g_shapeList.back());
    }

    int32_t RunFilter(int32_t page = 1, CPictureRasterCache* cache = nullptr)
    {
        CPsImageFilter filter(m_psPath, page, m_para.m_strImageDevice);
        filter.SetShapeList(&g_shapeList);
        filter.SetRasterCache(cache);
        return filter.Run(0);
    }

    std::string ImageFolder(int32_t page = 1) const { return m_folder / ("page-" + std::to_string(page)); }
    std::vector<std::string> GhostscriptArgs() const
    {
        std::vector<std::string> args;
        std::ifstream in(m_folder / "args.txt");
        for (std::string line; std::getline(in, line);)
            args.push_back(line);
        return args;
    }

    TempFolder m_folder{"image-filter"};
    StatusPara m_para;
    CCurrentJob m_job;
    std::optional<ScopedEnv> m_gs;
    std::string m_psPath;
};

// The one-image file as Ghostscript got it, from its "%%ImageMatrixTag1" line on, with "\n"
// line ends.
inline std::string PicturePage(const std::string& imageFile)
{
    std::string text = ReadBytes(imageFile);
    std::string plain;
    for (char c : text)
        if (c != '\r')
            plain += c;
    const size_t tag = plain.find("%%EndSetup");
    return tag == std::string::npos ? std::string() : plain.substr(tag);
}

} // namespace imagetest
