#pragma once
#include "converter/job/job_stages.h"

#include <memory>
#include <string>

class CRtfDocument;

// The layout engine's RTF document as the page loop drives it.
class CJobRtfDocument final : public IJobRtfDocument {
public:
    explicit CJobRtfDocument(std::unique_ptr<CRtfDocument> document);
    ~CJobRtfDocument() override;

    bool OpenFile() override;
    void SetLayoutMode(uint8_t mode) override;
    void SetSpreadSpacing(bool spread) override;
    bool ReadPage(int32_t page) override;
    bool AddPageShapes() override;
    bool WritePage(int32_t flags) override;
    bool Close() override;

private:
    std::unique_ptr<CRtfDocument> m_document;
};

// The document of the pdf2xml file, or none when it cannot be built.
std::unique_ptr<IJobRtfDocument> CreateJobRtfDocument(const std::string& xmlPath);
