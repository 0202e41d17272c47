/*
 * Checks that new job parameters start from fixed defaults and that CurrentJobPara reaches them
 * only through g_currentJob and that job's m_pPara. Para gives every callback an empty body so
 * that an object can be built.
 */
#include "xml2rtf/base/convert_para.h"
#include "xml2rtf/base/current_job.h"

#include <gtest/gtest.h>

namespace {

struct Para : CConvertPara {
    void SetProgress(int32_t) override {}
    void SetStatus(const char*) override {}
    void OnFileStart(const std::string&, const std::string&) override {}
    void OnNotice(int32_t, const char*) override {}
};

TEST(ConvertPara, Defaults)
{
    Para p;
    EXPECT_EQ(p.m_nCurPage, 0);
    EXPECT_EQ(p.m_nFirstPage, 1);
    EXPECT_EQ(p.m_nLastPage, -1);
    EXPECT_EQ(p.m_nFlags, 0);
    EXPECT_EQ(p.m_nOutputFormat, 0);
    EXPECT_EQ(p.m_nJobMode, 0);
    EXPECT_EQ(p.m_bSkipGhostscript, 0);
    EXPECT_EQ(p.m_bStop.load(), 0);
    for (int32_t page : p.m_nPageList)
        EXPECT_EQ(page, 0);
    EXPECT_TRUE(p.m_strSourcePath.empty());
    EXPECT_TRUE(p.m_strImageDevice.empty());
}

TEST(CurrentJob, ParametersThroughTheCurrentJob)
{
    EXPECT_EQ(CurrentJobPara(), nullptr);
    Para p;
    CCurrentJob job;
    // g_currentJob is global, and the next test expects it to be null at the start. It is set back
    // to null before the local job goes out of scope.
    g_currentJob = &job;
    EXPECT_EQ(CurrentJobPara(), nullptr); // a probe has no parameters
    job.m_pPara = &p;
    EXPECT_EQ(CurrentJobPara(), &p);
    g_currentJob = nullptr;
}

} // namespace
