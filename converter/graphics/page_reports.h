#pragma once
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

class CConvertPara;

// What printing one page and filtering its pictures tell the job's callbacks: a status for each
// picture filtered, a notice for each picture left out or cut down and one for drawings left out,
// all naming the page being converted (the parameters' current page). They go straight to the
// current job's parameters; a page that is printed ahead, on a thread of its own, records them
// instead, and the job replays them in their order, on its own thread, when the page's turn comes.
class CPageReports {
public:
    // From now on, records instead of calling the callbacks.
    void Record() { m_bRecording = true; }

    // "Processing #<page> page...(Filtering image #<image>)".
    void FilteringPicture(int32_t image);
    // "Page <page>, picture <picture> left out: <reason>." picture counts the page's pictures from
    // 1, in the order they are painted.
    void PictureLeftOut(int32_t picture, std::string_view reason);
    // "Page <page>, picture <picture> cut down: <reason>." for a picture given fewer pixels.
    void PictureCutDown(int32_t picture, std::string_view reason);
    // "Page <page>: the rest of its drawings left out: <reason>." once the page's drawing stopped.
    void DrawingsLeftOut(std::string_view reason);

    // Calls the callbacks recorded, in order, and forgets them.
    void ReplayTo(CConvertPara& para);

private:
    struct Report {
        enum class Kind { Filtering, LeftOut, CutDown, DrawingsLeftOut };
        Kind kind;
        int32_t picture;
        std::string reason;
    };
    void Send(Report report);
    static void Tell(CConvertPara& para, const Report& report);

    bool m_bRecording = false;
    std::vector<Report> m_reports;
};
