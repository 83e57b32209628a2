/*
 * Sets up and takes down the surroundings of a device test, and runs single modal screens in it.
 * SetUp puts folders, environment and resources in place before it creates the window; TearDown
 * drops the window first and then undoes the overrides.
 */
#include "tests/support/device_test.h"

#include "platform/ui/device_window.h"
#include "platform/ui/dialog.h"
#include "platform/ui/navigation_bar.h"
#include "platform/ui/ui_constants.h"
#include "resources/resource_catalogue.h"
#include "tests/support/screen_script.h"

#include <QDir>

void CDeviceTest::SetUp() {
    ASSERT_TRUE(m_root.isValid());
    QDir().mkpath(AppDir());
    QDir().mkpath(DeviceDir());
    m_module = std::make_unique<CModulePathOverride>(AppDir() + QStringLiteral("/velotext"));
    m_appFolder = std::make_unique<CAppFolderOverride>(AppDir());
    m_previousDeviceDir = qgetenv("VELOTEXT_DEVICE_DIR");
    qputenv("VELOTEXT_DEVICE_DIR", QFile::encodeName(DeviceDir()));
    CDialog::SetResourceModule(&AppResources());
    CDeviceWindow::Reset();
    CDeviceWindow::Instance().show();
}

void CDeviceTest::TearDown() {
    // Lets queued closing and deletion finish, so that only screens really left open are counted.
    m_driver.Settle();
    EXPECT_TRUE(CDeviceWindow::Instance().Screens().empty()) << "a screen is still open";
    CDeviceWindow::Reset();
    m_appFolder.reset();
    m_module.reset();
    // An unset variable and an empty one were both saved as empty, and both end up unset.
    if (m_previousDeviceDir.isEmpty())
        qunsetenv("VELOTEXT_DEVICE_DIR");
    else
        qputenv("VELOTEXT_DEVICE_DIR", m_previousDeviceDir);
}

void CDeviceTest::RunScreen(CDialog& screen, const std::function<void()>& act) {
    // The script must be ready before DoModal, which returns only when the screen has ended; the
    // action runs inside that call.
    CScreenScript script;
    script.When(screen.TemplateId(), [&](CDialog*) {
        act();
        if (screen.IsEnded())
            return;
        if (CDeviceWindow::Instance().NavigationBar()->ButtonCommand() == IDOK)
            m_driver.PressOk();
        else
            m_driver.PressX();
    });
    screen.DoModal(nullptr);
}
