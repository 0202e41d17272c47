#pragma once
#include "app/core/finish_list.h"

#include <cstdint>
#include <functional>
#include <string>
#include <thread>
#include <vector>

class CConvertPara;
class CLog;
class CRtf2Doc;
class IConvertPage;
class MyConvertPara;

// One PDF through the converter: Pdf2Word in production.
using ConvertFileFunction = std::function<int32_t(CConvertPara& para, const char* password)>;

// A run of the conversion page: Convert and its checks, the worker thread that converts the
// listed files one after another (overwrite question, Pdf2Word, DOC step, finish list), Stop,
// and the end of a run back on the interface thread. Every public operation is called on the
// interface thread. The page owns one for its life.
class CConvertRun {
public:
    CConvertRun(MyConvertPara& para, IConvertPage& page, CLog& log, ConvertFileFunction convert = {});
    // Ends a worker still running first (EndForExit).
    ~CConvertRun();
    CConvertRun(const CConvertRun&) = delete;
    CConvertRun& operator=(const CConvertRun&) = delete;

    // The Convert button: starts a run when none is in progress, else it is Stop.
    void OnConvertClicked();
    // The page's one-second timer armed at the end of a run: the finish dialog or the message.
    void OnFinishTimer();
    // Closing the program during a run: sets the stop flag and waits until the worker has
    // ended (the page under way is finished first). Questions it would ask get No.
    void EndForExit();

    bool IsBusy() const;
    // The destination folder and the converted names of the runs so far.
    CFinishList& FinishList() { return m_finish; }

private:
    struct RunFile {
        std::string path;
        std::string password;
    };

    void StartRun();
    bool CollectOptions();
    void Stop();
    void ReleaseThread();
    void JoinReleased();

    void WorkerMain(std::vector<RunFile> files, bool rtf);
    // False when the file was skipped.
    bool ConvertOne(const RunFile& file, bool rtf, CRtf2Doc& word);
    bool StopRequested();
    void EndRun();
    void EndStoppedRun();

    MyConvertPara& m_para;
    IConvertPage& m_page;
    CLog& m_log;
    ConvertFileFunction m_convert;
    CFinishList m_finish;
    // The page's output-folder text at the last data exchange.
    std::string m_strOutputFolder;
    // Workers whose handle was released; joined before the next run and at the end.
    std::vector<std::thread> m_released;
};
