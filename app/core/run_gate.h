#pragma once
#include "app/core/message_box.h"

#include <condition_variable>
#include <mutex>

class IConvertPage;

// Where the worker meets the interface thread: it waits here while the Stop question is
// open, and it asks its questions through here. Shutting the gate lets every wait go for
// good, so the interface thread can end a run without the worker waiting on it.
class CRunGate {
public:
    // Interface thread: from now the worker waits at its next report or stop test.
    void Hold();
    void Release();
    // Worker: returns once no hold is set (at once when the gate is shut).
    void WaitWhileHeld();

    // Worker: shows the request through the page on the interface thread and waits for the
    // answer; whenShut when the gate is shut before it comes.
    BoxAnswer Ask(IConvertPage& page, const BoxRequest& request, BoxAnswer whenShut);

    // A new run: holds and the shut state are cleared.
    void Open();
    void Shut();
    bool IsShut() const;

private:
    mutable std::mutex m_mutex;
    std::condition_variable m_changed;
    bool m_held = false;
    bool m_shut = false;
};
