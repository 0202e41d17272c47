#pragma once
#include "app/core/message_box.h"

#include <cstdint>
#include <functional>
#include <string>

struct CFinishList;

// What a run needs of the conversion page. The run calls every operation on the interface
// thread only; from the worker it goes through PostToUi.
class IConvertPage {
public:
    virtual ~IConvertPage() = default;

    // Queues the task to run on the interface thread, after the tasks queued before it, and
    // returns at once. Called from the worker thread. Once the page is gone, tasks are dropped.
    virtual void PostToUi(std::function<void()> task) = 0;

    // The options as the controls hold them now (data exchange from the controls).
    virtual std::string OutputFolderText() = 0; // the output-folder field
    virtual bool IsAllPagesSelected() = 0;      // the "All Pages" radio button
    virtual std::string PageRangeText() = 0;    // the page-range field
    virtual bool IsRtfSelected() = 0;           // the "Rich Text Format(*.rtf)" radio button

    // The file list: row paths (column 0), the password typed for each row (empty when the
    // PDF opened without one), and its busy flag, which refuses drops while set.
    virtual int RowCount() = 0;
    virtual std::string RowPath(int row) = 0;
    virtual std::string RowPassword(int row) = 0;
    virtual void DeleteAllRows() = 0;
    virtual void ClearPasswords() = 0;
    virtual void SetFileListBusy(bool busy) = 0;

    // The status field.
    virtual void SetStatusText(const std::string& text) = 0;
    // The bitmap progress bar: position and range set, fill shown, repainted.
    virtual void ShowProgress(int32_t position, int32_t range) = 0;
    // The fill hidden, repainted.
    virtual void HideProgressFill() = 0;

    // The Convert button, captioned "Convert" or "Stop".
    virtual void SetConvertCaption(const std::string& caption) = 0;
    virtual void EnableConvert(bool enable) = 0;
    // Disabling: Remove and Remove All are disabled too. Then Add File(s), Browse, the
    // page-range field, the output-folder field and the four radio buttons follow enable;
    // with All Pages selected the page-range field stays disabled. Enabling leaves Remove and
    // Remove All as they are.
    virtual void EnableOptionControls(bool enable) = 0;

    // Arms the page's one-second timer; when it fires the page calls
    // CConvertRun::OnFinishTimer once.
    virtual void ArmFinishTimer() = 0;
    // Shows the finish dialog modally over the list; its Close empties the list.
    virtual void ShowFinishDialog(CFinishList& list) = 0;

    // Shows a message box and returns the answer.
    virtual BoxAnswer ShowBox(const BoxRequest& request) = 0;
};
