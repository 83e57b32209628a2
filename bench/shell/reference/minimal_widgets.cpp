// The yardstick for start-up: the least a Qt Widgets program does to show a window with a
// list. Like velotext under VELOTEXT_QUIT_AFTER_FIRST_PAINT, it closes after its first paint
// with exit code 2.
#include <QApplication>
#include <QEvent>
#include <QListWidget>
#include <QTimer>
#include <QVBoxLayout>
#include <QWidget>

namespace {

class CQuitAfterFirstPaint : public QObject {
public:
    explicit CQuitAfterFirstPaint(QWidget* window) : m_window(window) {}

    bool eventFilter(QObject* watched, QEvent* event) override {
        if (!m_done && event->type() == QEvent::Paint && watched == m_window) {
            m_done = true;
            QTimer::singleShot(0, [] { QApplication::exit(2); });
        }
        return false;
    }

private:
    QWidget* m_window;
    bool m_done = false;
};

} // namespace

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    QWidget window;
    auto* layout = new QVBoxLayout(&window);
    auto* list = new QListWidget(&window);
    list->addItems({QStringLiteral("Compose"), QStringLiteral("Groups"), QStringLiteral("Drafts"),
                    QStringLiteral("History")});
    layout->addWidget(list);
    window.resize(240, 320);
    CQuitAfterFirstPaint quit(&window);
    if (qEnvironmentVariableIsSet("VELOTEXT_QUIT_AFTER_FIRST_PAINT"))
        app.installEventFilter(&quit);
    window.show();
    return QApplication::exec();
}
