#pragma once

class CMessageLoop;

// The program's module: which message loop the main thread runs.
class CAppModule {
public:
    static void Init();
    static void Term();
    static bool AddMessageLoop(CMessageLoop* loop);
    static bool RemoveMessageLoop();
    static CMessageLoop* GetMessageLoop();
};
