#pragma once
#include <cstdint>
#include <string>

class CConvertPara;
class IJobStages;

// Converts the PDF named by para.m_strSourcePath into para.m_strDestFolder, reporting through
// para's callbacks. password is the file's password, or none. Returns the job's result: kJobOk
// (also for a stopped run) or one of the failure codes of convert_doc.h.
int32_t Pdf2Word(CConvertPara& para, const char* password);
// Pdf2Word through the given stages.
int32_t RunPdf2Word(CConvertPara& para, const char* password, IJobStages& stages);

// Number of pages of the PDF at path, or -1 when it does not open. Calls no callback.
int32_t GetPdfPageCount(const std::string& path, const char* password);
