#pragma once
#include <cstdint>
#include <string>

class CConvertPara;

// What the layout engine may see of the running job. The converter's job derives from it;
// the engine never sees the converter itself.
class CCurrentJob {
public:
    virtual ~CCurrentJob() = default;

    // The job parameters of a conversion; none for a page-count probe.
    CConvertPara* m_pPara = nullptr;
    // Rotation of the current page for the image filter.
    int32_t m_nPageRotation = 0;
};

// The running job, or none. Set by each job's constructor, cleared by its destructor.
extern CCurrentJob* g_currentJob;

// The registry sub-key under which the font-map folder "DLL_FONT" is looked up;
// the job copies it from its parameters.
extern std::string g_fontMapRegKey;

// The current job's parameters, or none.
CConvertPara* CurrentJobPara();
