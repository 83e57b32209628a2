#include "platform/pim/chooser/screen_contact_chooser.h"
#include "platform/pim/contact_chooser.h"
#include "platform/ui/device_window.h"
#include "platform/ui/dialog.h"
#include "resources/resource_catalogue.h"
#include "shell/app/home_entries.h"
#include "shell/application.h"

#include <QApplication>
#include <QStringList>
#include <QTimer>

#include <cstdio>

namespace {

// For measuring start-up: the program closes itself once the home screen has been painted.
class CQuitAfterFirstPaint : public QObject {
public:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (m_done || event->type() != QEvent::Paint)
            return false;
        CDialog* home = CDeviceWindow::Instance().BottomScreen();
        if (home && watched == home->Window()) {
            m_done = true;
            // The filter sees the paint before the window does; the zero timer holds the close
            // back until the event loop is reached again, after that paint.
            QTimer::singleShot(0, [] { CDeviceWindow::Instance().CloseFromOutside(); });
        }
        return false;
    }

private:
    bool m_done = false;
};

bool HasDisplay() {
    // A platform named for Qt counts even without a display, as "offscreen" needs none.
    return qEnvironmentVariableIsSet("QT_QPA_PLATFORM") ||
           !qEnvironmentVariableIsEmpty("DISPLAY") ||
           !qEnvironmentVariableIsEmpty("WAYLAND_DISPLAY");
}

} // namespace

int main(int argc, char** argv) {
    if (!HasDisplay()) {
        std::fprintf(stderr,
                     "velotext: there is no display to show the device on.\n"
                     "Run it on a virtual X display:  xvfb-run -a velotext\n"
                     "or through Qt's VNC platform:   QT_QPA_PLATFORM=vnc:size=480x640 velotext\n");
        return 1;
    }
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Velotext"));
    QApplication::setQuitOnLastWindowClosed(false);
    CDialog::SetResourceModule(&AppResources());
    RegisterHomeEntries();
    CScreenContactChooser chooser;
    const CContactChooserScope chooserScope(&chooser);
    CQuitAfterFirstPaint quitAfterFirstPaint;
    if (qEnvironmentVariableIsSet("VELOTEXT_QUIT_AFTER_FIRST_PAINT"))
        app.installEventFilter(&quitAfterFirstPaint);
    const QStringList arguments = QApplication::arguments().mid(1);
    return static_cast<int>(RunApplication(arguments.join(QLatin1Char(' '))));
}
