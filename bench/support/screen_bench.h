#pragma once

#include "platform/ui/device_window.h"
#include "platform/ui/dialog.h"

#include <QApplication>

#include <benchmark/benchmark.h>

// The process of a screen benchmark: the screens run as in the program, offscreen, with the
// program's resources, in its window.
class CScreenBench {
public:
    CScreenBench(int& argc, char** argv, const IResourceModule* resources)
        : m_app((qputenv("QT_QPA_PLATFORM", "offscreen"), argc), argv) {
        if (resources)
            CDialog::SetResourceModule(resources);
        CDeviceWindow::Instance().show();
    }
    ~CScreenBench() { CDeviceWindow::Reset(); }
    CScreenBench(const CScreenBench&) = delete;
    CScreenBench& operator=(const CScreenBench&) = delete;

    static int Run(int argc, char** argv) {
        benchmark::Initialize(&argc, argv);
        benchmark::RunSpecifiedBenchmarks();
        benchmark::Shutdown();
        return 0;
    }

private:
    QApplication m_app;
};
