#include "history/live_history.h"

#include "history/history_error_box.h"
#include "platform/ui/dialog.h"
#include "resources/ids.h"

#include <utility>

namespace {

// Nothing queued yet, or tmail writing this very moment: both come right by themselves.
bool ComesRight(HRESULT hr) {
    return hr == HRESULT_FROM_WIN32(ERROR_FILE_NOT_FOUND) || hr == HRESULT_FROM_WIN32(ERROR_BUSY);
}

} // namespace

CLiveHistory::CLiveHistory(CDialog* owner, std::function<void()> onChange)
    : m_owner(owner), m_onChange(std::move(onChange)), m_timer(kIntervalMs, [this] { Check(); }) {}

void CLiveHistory::Start(const Text& path) {
    m_path = path.isEmpty() ? CMessagesDb::DefaultPath() : path;
    const HRESULT hr = m_db.Open(m_path);
    m_onChange();
    if (FAILED(hr))
        OnStoreError(hr);
    if (!m_told)
        m_timer.Start();
}

void CLiveHistory::Stop() {
    m_timer.Stop();
    m_db.Close();
}

void CLiveHistory::Pause() {
    m_timer.Stop();
}

void CLiveHistory::Resume() {
    if (m_told)
        return;
    Check();
    m_timer.Start();
}

int CLiveHistory::RunOver(CDialog& screen) {
    Pause();
    const int code = screen.DoModal(nullptr);
    Resume();
    return code;
}

void CLiveHistory::Check() {
    bool changed = false;
    const HRESULT hr = m_db.Changed(&changed);
    if (changed)
        m_onChange();
    else if (FAILED(hr))
        OnStoreError(hr);
}

void CLiveHistory::ReadFailed(HRESULT hr) {
    // What could not be read now is read at the next look; the rows stay as they are.
    if (m_db.IsOpen())
        m_db.MarkStale();
    OnStoreError(hr);
}

void CLiveHistory::OnStoreError(HRESULT hr) {
    if (ComesRight(hr) || m_told)
        return;
    m_told = true;
    m_timer.Stop();
    ShowHistoryError(m_owner, IDS_HISTORY_NOT_READ, hr);
}
