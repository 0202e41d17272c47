#pragma once
// A conversion page for run tests: the test's own thread is the interface thread, which runs
// the worker's posted tasks while it pumps; message boxes are answered by the test.
#include "app/core/convert_page.h"
#include "app/core/finish_list.h"

#include <gtest/gtest.h>

#include <chrono>
#include <condition_variable>
#include <deque>
#include <functional>
#include <mutex>
#include <string>
#include <utility>
#include <vector>

namespace apptest {

class FakePage final : public IConvertPage {
public:
    struct Row {
        std::string path;
        std::string password;
    };

    // ---- what the test sets ----
    std::string outputFolder;
    bool allPages = true;
    std::string pageRange;
    bool rtf = true;
    std::vector<Row> rows;
    // Answers every box; records it first. Default: OK, Yes.
    std::function<BoxAnswer(const BoxRequest&)> answer;
    // Runs on the interface thread after each status text is set.
    std::function<void(const std::string&)> onStatus;
    // PostToUi waits until the interface thread has run the task, so a test can act at an
    // exact point of the worker.
    bool waitForPostedTasks = false;

    // ---- what the run did ----
    std::vector<std::string> statuses;
    std::vector<BoxRequest> boxes;
    std::vector<std::string> finishShown;
    bool listBusy = false;
    int32_t progressPosition = -1;
    int32_t progressRange = -1;
    bool progressFill = false;
    std::string caption = "Convert";
    bool convertEnabled = true;
    int optionsEnabled = -1; // -1: never set
    bool timerArmed = false;
    int passwordClears = 0;

    // Runs posted tasks until done() holds, asking it again at least every 20 ms, so it may
    // wait for things other than tasks too; fails the test after a generous guard against hangs.
    void PumpUntil(const std::function<bool()>& done)
    {
        const auto guard = std::chrono::steady_clock::now() + std::chrono::seconds(600);
        std::unique_lock lock(m_mutex);
        while (!done()) {
            if (m_tasks.empty()) {
                if (std::chrono::steady_clock::now() >= guard) {
                    ADD_FAILURE() << "the run did not get there";
                    return;
                }
                m_posted.wait_for(lock, std::chrono::milliseconds(20));
                continue;
            }
            std::function<void()> task = std::move(m_tasks.front());
            m_tasks.pop_front();
            lock.unlock();
            task();
            lock.lock();
            ++m_ran;
            m_ranTask.notify_all();
        }
    }

    void PostToUi(std::function<void()> task) override
    {
        std::unique_lock lock(m_mutex);
        m_tasks.push_back(std::move(task));
        const uint64_t ticket = ++m_queued;
        m_posted.notify_all();
        if (waitForPostedTasks)
            m_ranTask.wait(lock, [&] { return m_ran >= ticket; });
    }

    std::string OutputFolderText() override { return outputFolder; }
    bool IsAllPagesSelected() override { return allPages; }
    std::string PageRangeText() override { return pageRange; }
    bool IsRtfSelected() override { return rtf; }

    int RowCount() override { return static_cast<int>(rows.size()); }
    std::string RowPath(int row) override { return rows.at(row).path; }
    std::string RowPassword(int row) override { return rows.at(row).password; }
    void DeleteAllRows() override { rows.clear(); }
    void ClearPasswords() override
    {
        ++passwordClears;
        for (Row& row : rows)
            row.password.clear();
    }
    void SetFileListBusy(bool busy) override { listBusy = busy; }

    void SetStatusText(const std::string& text) override
    {
        statuses.push_back(text);
        if (onStatus)
            onStatus(text);
    }
    void ShowProgress(int32_t position, int32_t range) override
    {
        progressPosition = position;
        progressRange = range;
        progressFill = true;
    }
    void HideProgressFill() override { progressFill = false; }

    void SetConvertCaption(const std::string& text) override { caption = text; }
    void EnableConvert(bool enable) override { convertEnabled = enable; }
    void EnableOptionControls(bool enable) override { optionsEnabled = enable ? 1 : 0; }

    void ArmFinishTimer() override { timerArmed = true; }
    void ShowFinishDialog(CFinishList& list) override
    {
        finishShown = list.m_names;
        list.Clear();
    }

    BoxAnswer ShowBox(const BoxRequest& request) override
    {
        boxes.push_back(request);
        if (answer)
            return answer(request);
        return request.buttons == BoxButtons::YesNo ? BoxAnswer::Yes : BoxAnswer::Ok;
    }

    std::string LastStatus() const { return statuses.empty() ? std::string() : statuses.back(); }

private:
    std::mutex m_mutex;
    std::condition_variable m_posted;
    std::condition_variable m_ranTask;
    std::deque<std::function<void()>> m_tasks;
    uint64_t m_queued = 0;
    uint64_t m_ran = 0;
};

} // namespace apptest
