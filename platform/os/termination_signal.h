#pragma once

#include <QObject>

#include <functional>

class QSocketNotifier;

// Turns SIGTERM (and SIGINT, SIGHUP) into a call on the event loop's thread, where it is
// safe to close windows. One per process; the signals get their default meaning back when
// it ends.
class CTerminationSignal : public QObject {
    Q_OBJECT
public:
    explicit CTerminationSignal(std::function<void()> onSignal);
    ~CTerminationSignal() override;
    bool IsInstalled() const { return m_notifier != nullptr; }

private:
    std::function<void()> m_onSignal;
    QSocketNotifier* m_notifier = nullptr;
};
