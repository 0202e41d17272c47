/*
 * Lets a worker thread wait on the interface thread through one mutex and condition variable
 * guarding two flags: held, set by Hold and cleared by Release, and shut, set by Shut. Every wait
 * also ends once shut is set. Open clears both flags for a new run.
 */
#include "app/core/run_gate.h"

#include "app/core/convert_page.h"

#include <memory>
#include <optional>

void CRunGate::Hold()
{
    std::lock_guard lock(m_mutex);
    m_held = true;
}

void CRunGate::Release()
{
    {
        std::lock_guard lock(m_mutex);
        m_held = false;
    }
    m_changed.notify_all();
}

void CRunGate::WaitWhileHeld()
{
    std::unique_lock lock(m_mutex);
    m_changed.wait(lock, [this] { return !m_held || m_shut; });
}

BoxAnswer CRunGate::Ask(IConvertPage& page, const BoxRequest& request, BoxAnswer whenShut)
{
    // Shared with the posted task, which may run after this has given up waiting.
    auto answer = std::make_shared<std::optional<BoxAnswer>>();
    // If the gate is already shut when this task runs, no box is shown.
    page.PostToUi([this, &page, request, answer] {
        if (IsShut())
            return;
        const BoxAnswer given = page.ShowBox(request);
        {
            std::lock_guard lock(m_mutex);
            *answer = given;
        }
        m_changed.notify_all();
    });
    std::unique_lock lock(m_mutex);
    m_changed.wait(lock, [&] { return answer->has_value() || m_shut; });
    // When the gate shuts first, the worker gets whenShut, and any later answer lands unused in
    // the shared slot.
    return answer->has_value() ? **answer : whenShut;
}

void CRunGate::Open()
{
    std::lock_guard lock(m_mutex);
    m_held = false;
    m_shut = false;
}

void CRunGate::Shut()
{
    {
        std::lock_guard lock(m_mutex);
        m_shut = true;
    }
    m_changed.notify_all();
}

bool CRunGate::IsShut() const
{
    std::lock_guard lock(m_mutex);
    return m_shut;
}
