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
// Whether the run may write its files into the folder: IsWritableFolder in production.
using FolderCheck = std::function<bool(const std::string& folder)>;

// True when the folder lets this process create files in it.
bool IsWritableFolder(const std::string& folder);

// A run of the conversion page: Convert and its checks, the worker thread that converts the
// listed files one after another (overwrite question, Pdf2Word, DOC step, finish list), Stop,
// and the end of a run back on the interface thread. Every public operation is called on the
// interface thread. The page owns one for its life.
class CConvertRun {
public:
    CConvertRun(MyConvertPara& para, IConvertPage& page, CLog& log, ConvertFileFunction convert = {},
                FolderCheck canWrite = {});
    // Ends a worker still running first (EndForExit).
    ~CConvertRun();
    CConvertRun(const CConvertRun&) = delete;
    CConvertRun& operator=(const CConvertRun&) = delete;

    // The Convert button: starts a run when none is in progress, else it is Stop.
    void OnConvertClicked();
    // The page's one-second timer armed at the end of a run: the files that did not convert as
    // asked, then the finish dialog or the message.
    void OnFinishTimer();
    // Closing the program during a run: asks the worker to end and returns at once. It ends on
    // its own: the word processor's work at once, the converter's after the page under way;
    // questions it would ask get No, and its end clears IsBusy() without changing the page.
    void RequestExit();
    // The same, then waits until the worker has ended: for the end of the page's life, where
    // the process-wide objects the worker uses are about to go.
    void EndForExit();

    bool IsBusy() const;
    // The destination folder and the converted names of the runs so far.
    CFinishList& FinishList() { return m_finish; }
    // One line per file of the last run that did not convert as asked, until they are shown.
    const std::vector<std::string>& Problems() const { return m_problems; }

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
    // True when the run was stopped.
    bool ConvertAll(const std::vector<RunFile>& files, bool rtf);
    // False when the file was skipped.
    bool ConvertOne(const RunFile& file, bool rtf, CRtf2Doc& word);
    // The name the finish list gets for the converted file: its Word document in folder, or its
    // RTF file when no Word document was written; empty when neither could be placed.
    std::string MakeDocument(const RunFile& file, const std::string& folder, CRtf2Doc& word);

    // Of the pages a file's conversion was to write, how many it wrote before it stopped.
    struct PagesDone {
        int written = 0;
        int asked = 0;
    };
    static PagesDone PagesDoneOf(const CConvertPara& para);
    // A file stopped before its last page: its pages so far take the RTF file's name where no
    // file has it, and are listed as stopped; else they go and the file there is kept.
    void KeepStoppedFile(const RunFile& file, const PagesDone& pages, const std::string& rtfFile);
    void ShowProblems();
    bool StopRequested();
    void EndRun();
    void EndStoppedRun();
    // On the interface thread, at the worker's end: both busy flags cleared, its thread released.
    void ClearBusy();

    MyConvertPara& m_para;
    IConvertPage& m_page;
    CLog& m_log;
    ConvertFileFunction m_convert;
    FolderCheck m_canWrite;
    CFinishList m_finish;
    // Written by the worker, read on the interface thread after it has ended, like m_finish.
    std::vector<std::string> m_problems;
    // The file a stop ended, and where ("a.pdf stopped after page 3 of 10"); empty when the
    // stop came between files.
    std::string m_stoppedNote;
    // The page's output-folder text at the last data exchange.
    std::string m_strOutputFolder;
    // Workers whose handle was released; joined before the next run and at the end.
    std::vector<std::thread> m_released;
};
