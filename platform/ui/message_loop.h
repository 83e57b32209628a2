#pragma once

#include <QObject>

#include <vector>

class CIdleHandler;
class CMessageFilter;
class QEventLoop;

// The program's main loop: offers input to the filters first and calls the idle handlers
// when nothing is waiting, until PostQuitMessage ends it with a code.
class CMessageLoop : public QObject {
    Q_OBJECT
public:
    CMessageLoop();
    ~CMessageLoop() override;

    bool AddMessageFilter(CMessageFilter* filter);
    bool RemoveMessageFilter(CMessageFilter* filter);
    bool AddIdleHandler(CIdleHandler* handler);
    bool RemoveIdleHandler(CIdleHandler* handler);

    int Run();
    void Quit(int code);
    // The loop running now, or null.
    static CMessageLoop* Current();

protected:
    bool eventFilter(QObject* receiver, QEvent* event) override;

private:
    void OnAboutToBlock();

    std::vector<CMessageFilter*> m_filters;
    std::vector<CIdleHandler*> m_idleHandlers;
    QEventLoop* m_loop = nullptr;
    int m_quitCode = 0;
    bool m_quitPosted = false;
    bool m_idleWanted = true;
};

// Ends the running message loop with the code once the current event is handled.
void PostQuitMessage(int code);
