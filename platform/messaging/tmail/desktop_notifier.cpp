#include "platform/messaging/tmail/desktop_notifier.h"

#include "platform/os/bus_answers.h"

#include <QCoreApplication>
#include <QDBusConnection>
#include <QDBusConnectionInterface>
#include <QDBusMessage>
#include <QEventLoop>
#include <QHash>
#include <QObject>
#include <QStringList>
#include <QTimer>
#include <QVariantMap>

#include <chrono>
#include <memory>
#include <utility>

namespace {

const char kService[] = "org.freedesktop.Notifications";
const char kPath[] = "/org/freedesktop/Notifications";
constexpr int kTimeoutMs = 3000;
// The action's key, and the one a service invokes for a click on the notification itself.
const char kShowAction[] = "show";
const char kDefaultAction[] = "default";

class CShowListener;

// What was offered, the notifications that carry the offer, and who hears the answers.
struct ShowOffer {
    std::function<void(const Text&)> onShow;
    QList<uint> shown;
    // What each notification shows, where it is not the default.
    QHash<uint, Text> what;
    std::unique_ptr<CShowListener> listener;
    QEventLoop* waiting = nullptr;
};

ShowOffer& Offer() {
    static ShowOffer offer;
    return offer;
}

QDBusMessage Call(const char* method) {
    return QDBusMessage::createMethodCall(QString::fromLatin1(kService), QString::fromLatin1(kPath),
                                          QString::fromLatin1(kService),
                                          QString::fromLatin1(method));
}

bool OffersActions(QDBusConnection& bus) {
    const QDBusMessage reply = bus.call(Call("GetCapabilities"), QDBus::Block, kTimeoutMs);
    return reply.type() == QDBusMessage::ReplyMessage && !reply.arguments().isEmpty() &&
           reply.arguments().constFirst().toStringList().contains(QStringLiteral("actions"));
}

void EndWaiting() {
    if (Offer().waiting)
        Offer().waiting->quit();
}

// Hears the service's answers about the notifications that offer "Show", from the first one
// on, so that an answer that comes while tmail still works is not missed.
class CShowListener : public QObject {
    Q_OBJECT
public:
    bool Listen(QDBusConnection& bus) {
        const QString service = QString::fromLatin1(kService);
        const QString path = QString::fromLatin1(kPath);
        return bus.connect(service, path, service, QStringLiteral("ActionInvoked"), this,
                           SLOT(OnActionInvoked(uint, QString))) &&
               bus.connect(service, path, service, QStringLiteral("NotificationClosed"), this,
                           SLOT(OnClosed(uint, uint)));
    }

public slots:
    void OnActionInvoked(uint id, const QString& key) {
        ShowOffer& offer = Offer();
        if (!offer.shown.contains(id) ||
            (key != QLatin1String(kShowAction) && key != QLatin1String(kDefaultAction)))
            return;
        // Once is enough: a second choice would open the screen a second time.
        offer.shown.clear();
        const Text what = offer.what.value(id);
        offer.what.clear();
        if (offer.onShow)
            offer.onShow(what);
        EndWaiting();
    }
    void OnClosed(uint id, uint /*reason*/) {
        ShowOffer& offer = Offer();
        offer.shown.removeAll(id);
        if (offer.shown.isEmpty())
            EndWaiting();
    }
};

bool ServiceThere(QDBusConnection& bus) {
    QDBusConnectionInterface* names = bus.interface();
    if (!names)
        return false;
    const QDBusReply<bool> running = names->isServiceRegistered(QString::fromLatin1(kService));
    if (running.isValid() && running.value())
        return true;
    // A service the bus starts on the first call.
    const QDBusReply<QStringList> startable = names->activatableServiceNames();
    return startable.isValid() && startable.value().contains(QString::fromLatin1(kService));
}

} // namespace

bool CDesktopNotifier::Notify(const Text& summary, const Text& body, const Text& what) {
    const QByteArray address = qgetenv("DBUS_SESSION_BUS_ADDRESS");
    // A bus that did not answer once is not waited for again.
    static bool silent = false;
    if (address.isEmpty() || silent)
        return false;
    if (!BusAnswers(address, std::chrono::milliseconds(kTimeoutMs))) {
        silent = true;
        return false;
    }
    QDBusConnection bus = QDBusConnection::sessionBus();
    if (!bus.isConnected() || !ServiceThere(bus))
        return false;
    ShowOffer& offer = Offer();
    bool show = offer.onShow && OffersActions(bus);
    if (show && !offer.listener) {
        offer.listener = std::make_unique<CShowListener>();
        if (!offer.listener->Listen(bus))
            offer.listener.reset();
    }
    show = show && offer.listener;
    QStringList actions;
    QVariantMap hints;
    if (show) {
        const Text show = QCoreApplication::translate("tmail", "Show");
        actions << QString::fromLatin1(kDefaultAction) << show << QString::fromLatin1(kShowAction)
                << show;
        // The desktop shows it as Velotext's, with its icon.
        hints.insert(QStringLiteral("desktop-entry"), QStringLiteral("org.velotext.Velotext"));
    }
    QDBusMessage call = Call("Notify");
    call << QStringLiteral("tmail") << 0u << QStringLiteral("mail-send") << summary << body
         << actions << hints << -1;
    const QDBusMessage reply = bus.call(call, QDBus::Block, kTimeoutMs);
    if (reply.type() != QDBusMessage::ReplyMessage)
        return false;
    if (show && !reply.arguments().isEmpty()) {
        const uint id = reply.arguments().constFirst().toUInt();
        offer.shown.append(id);
        if (!what.isEmpty())
            offer.what.insert(id, what);
    }
    return true;
}

void CDesktopNotifier::OfferShow(std::function<void(const Text& what)> onShow) {
    Offer().onShow = std::move(onShow);
}

void CDesktopNotifier::AwaitShow(std::chrono::milliseconds limit) {
    ShowOffer& offer = Offer();
    if (offer.shown.isEmpty()) {
        offer.listener.reset();
        return;
    }
    QEventLoop loop;
    offer.waiting = &loop;
    QTimer::singleShot(limit, &loop, &QEventLoop::quit);
    loop.exec();
    offer.waiting = nullptr;
    QDBusConnection bus = QDBusConnection::sessionBus();
    for (const uint id : offer.shown) {
        QDBusMessage close = Call("CloseNotification");
        close << id;
        bus.call(close, QDBus::Block, kTimeoutMs);
    }
    offer.shown.clear();
    offer.listener.reset();
}

#include "desktop_notifier.moc"
