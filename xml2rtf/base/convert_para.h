#pragma once
#include <atomic>
#include <cstdint>
#include <string>

// Parameters of one conversion job and the converter's only way of reporting back.
// The application derives from it and implements the callbacks.
class CConvertPara {
public:
    CConvertPara() = default;
    virtual ~CConvertPara() = default;
    CConvertPara(const CConvertPara&) = delete;
    CConvertPara& operator=(const CConvertPara&) = delete;

    // Progress of the current file, 0 to 100.
    virtual void SetProgress(int32_t percent) = 0;
    // A step of the current file; the text is valid only during the call.
    virtual void SetStatus(const char* text) = 0;
    // Once per file, before its first page.
    virtual void OnFileStart(const std::string& sourcePath, const std::string& outputPath) = 0;
    // Something of the file that the output lacks: code kNoticePictureLeftOut, once for every
    // picture left out, the text naming its page, its number and why; kNoticePictureCutDown, once
    // for every picture given fewer pixels than its source has, the same way; kNoticeDrawingsLeftOut,
    // once for a page whose drawing stopped short, the text naming the page and why;
    // kNoticeShapeLeftOut for every drawing or turned text left out, the text naming its page,
    // which shape it is and why.
    virtual void OnNotice(int32_t code, const char* text) = 0;

    static constexpr int32_t kNoticePictureLeftOut = 1;
    static constexpr int32_t kNoticePictureCutDown = 2;
    static constexpr int32_t kNoticeDrawingsLeftOut = 3;
    static constexpr int32_t kNoticeShapeLeftOut = 4;

    // Bit 0 of m_nFlags: every page of the range, m_nPageList ignored.
    static constexpr int32_t kAllPages = 1;
    static constexpr int kPageListSize = 100;

    int32_t m_nCurPage = 0;
    int32_t m_nPageList[kPageListSize] = {};
    int32_t m_nFirstPage = 1;
    int32_t m_nLastPage = -1;
    int32_t m_nFlags = 0;
    int32_t m_nOutputFormat = 0;
    int32_t m_nJobMode = 0;

    std::string m_strSourcePath;
    std::string m_strSpare2;
    std::string m_strTempFolder;
    std::string m_strBaseName;
    std::string m_strXmlPath;
    std::string m_strRtfPath;
    std::string m_strDestFolder;
    std::string m_strSpare8;
    std::string m_strUserPassword;
    std::string m_strSpare10;
    std::string m_strSpare11;
    std::string m_strSpare12;
    std::string m_strSpare13;
    std::string m_strSpare14;
    std::string m_strFontMapKey;
    std::string m_strImageDevice;

    int32_t m_bSkipGhostscript = 0;
    // Set by the interface thread while the worker runs.
    std::atomic<int32_t> m_bStop{0};
};
