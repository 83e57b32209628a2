#pragma once

#include "platform/os/app_folder.h"
#include "platform/os/module_path.h"
#include "tests/support/device_driver.h"

#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <functional>
#include <memory>

class CDialog;

// A fresh device for each test: its own application folder (where the record files lie and,
// as if the executable were there, the programs it starts) and device folder, the program's
// resources, and a new device window.
class CDeviceTest : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;

    QString AppDir() const { return m_root.path() + QStringLiteral("/app"); }
    QString DeviceDir() const { return m_root.path() + QStringLiteral("/device"); }
    CDeviceDriver& Device() { return m_driver; }
    // Shows the screen modally and, once it is up, works it with `act`; what act leaves
    // open is ended with the navigation bar's ok or X.
    void RunScreen(CDialog& screen, const std::function<void()>& act);

private:
    QTemporaryDir m_root;
    std::unique_ptr<CModulePathOverride> m_module;
    std::unique_ptr<CAppFolderOverride> m_appFolder;
    CDeviceDriver m_driver;
    QByteArray m_previousDeviceDir;
};
