/*
 * Runs one timed check at a time, with the stored owner window as the busy flag.
 */
#include "titlehost/UpdateChecker.h"

UpdateChecker::~UpdateChecker()
{
    if (m_owner && ::IsWindow(m_owner))
        ::KillTimer(m_owner, m_timerId);
}

bool UpdateChecker::Start(HWND owner)
{
    if (m_owner || !owner)
        return false;
    if (!::SetTimer(owner, m_timerId, m_delayMs, nullptr))
        return false;
    m_owner = owner;
    return true;
}

bool UpdateChecker::OnTimer(UINT_PTR timerId)
{
    // A SetTimer timer repeats, so the first tick kills it and each Start counts once.
    if (!m_owner || timerId != m_timerId)
        return false;
    ::KillTimer(m_owner, m_timerId);
    m_owner = nullptr;
    ++m_completed;
    return true;
}
