#pragma once

#include <QDBusVirtualObject>
#include <QList>
#include <QProcess>
#include <QString>
#include <QStringList>
#include <QVariantMap>

// A session bus of its own with a desktop's notification service on it that keeps what it is
// asked to show.
class CFakeNotifications : public QDBusVirtualObject {
public:
    ~CFakeNotifications() override;

    // Starts the bus, listening in folder or at the address given; with `serve`, also the
    // service on it.
    bool Start(const QString& folder, bool serve, const QString& listen = QString());
    QString Address() const { return m_address; }

    struct Shown {
        QString app;
        QString summary;
        QString body;
        QStringList actions;
        QVariantMap hints;
        uint id = 0;
    };
    QList<Shown> shown;
    // Whether it says it can show actions, as most desktops do.
    bool offerActions = false;
    // The ids the notifier took back.
    QList<uint> closed;

    // The user chooses an action on a notification.
    void Invoke(uint id, const QString& action);

    QString introspect(const QString& path) const override;
    bool handleMessage(const QDBusMessage& message, const QDBusConnection& connection) override;

private:
    QProcess m_bus;
    QString m_address;
    bool m_connected = false;
};
