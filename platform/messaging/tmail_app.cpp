#include "platform/messaging/tmail_app.h"

#include "platform/messaging/command_transport.h"
#include "platform/messaging/file_lock.h"
#include "platform/messaging/gammu_spool_transport.h"
#include "platform/messaging/messages_db.h"
#include "platform/messaging/modem_manager_transport.h"
#include "platform/messaging/tmail_runner.h"
#include "platform/messaging/tmail_settings.h"
#include "platform/messaging/transport_choice.h"
#include "platform/os/device_folder.h"

#include <memory>

namespace {

const char kHelp[] =
    "Usage: tmail [--status | --help]\n"
    "\n"
    "Sends every message waiting in the Outbox of the message store (messages.db in the\n"
    "device folder), one SMS per recipient, and moves each message to Sent when every\n"
    "recipient was handed on or has failed for good. A recipient is never handed twice, also\n"
    "after tmail was stopped; a number that already stands earlier in the same message is\n"
    "sent once. Only one tmail works at a time; a second one leaves the work to it.\n"
    "\n"
    "  --status   list what waits, what was sent and what failed, per recipient\n"
    "  --help     show this text\n"
    "\n"
    "Settings: tmail.conf in the device folder ($VELOTEXT_DEVICE_DIR, else\n"
    "$XDG_DATA_HOME/velotext-device), lines of key = value, '#' starts a comment:\n"
    "\n"
    "  transport = auto | modemmanager | gammu-smsd | command | none\n"
    "                     auto (the default): modemmanager where the system D-Bus has a modem\n"
    "                     that can send SMS, else none\n"
    "  modem = 0          modemmanager: the modem's equipment identifier (IMEI) or index; only\n"
    "                     needed when several modems can send\n"
    "  modem-timeout = 120  seconds to wait for the modem's answer; without one the SMS is\n"
    "                     unconfirmed and never sent again\n"
    "  gammu-smsd-config = /etc/gammu-smsdrc   the daemon's config (files service);\n"
    "                                          set transmitformat = auto in it\n"
    "  command = /usr/local/bin/send-sms {number} {text}\n"
    "                     run without a shell; double quotes group words; {number} and {text}\n"
    "                     are replaced in each argument, {report} by yes or no;\n"
    "                     exit status 0 means sent\n"
    "  rate-limit = 0     at most this many SMS per minute (0: no limit)\n"
    "  retries = 3        further attempts after a failed one\n"
    "  retry-delay = 30   seconds between attempts\n"
    "\n"
    "Exit status: 0 all sent; 1 some recipients failed for good; 2 bad usage or settings;\n"
    "3 no transport set (messages stay queued); 4 transport unavailable (messages stay\n"
    "queued); 5 the message store cannot be used.\n";

// Which transport a run would use, for --status and --help.
Text TransportLine() {
    CTmailSettings settings;
    Text error;
    if (!settings.Load(CTmailSettings::DefaultPath(), &error))
        return QStringLiteral("Transport: none (%1)\n").arg(error);
    const TransportChoice choice = TransportChoice::Make(settings, CTmailSettings::DefaultPath(),
                                                         QDBusConnection::systemBus());
    return QStringLiteral("Transport: %1 (%2)\n").arg(choice.Name(), choice.why);
}

Text Shorten(const Text& text) {
    Text one = text;
    one.replace(u'\n', u' ');
    return one.size() > 60 ? one.left(59) + QChar(0x2026) : one;
}

} // namespace

void WriteTmailStatus(CMessagesDb& db, QTextStream& out) {
    for (const Text& folder : {kOutboxFolder, kSentFolder}) {
        std::vector<MessageRecord> messages;
        if (FAILED(db.Messages(folder, &messages))) {
            out << "cannot read the " << folder << " folder\n";
            continue;
        }
        out << folder << ": " << messages.size()
            << (messages.size() == 1 ? " message\n" : " messages\n");
        for (const MessageRecord& message : messages) {
            out << "  message " << message.id << ", submitted " << message.submittedAt
                << (message.DeliveryReport() ? ", delivery report" : "") << ": \""
                << Shorten(message.TextBody()) << "\"\n";
            std::vector<RecipientRecord> recipients;
            db.Recipients(message.id, &recipients);
            for (const RecipientRecord& r : recipients) {
                out << "    " << qSetFieldWidth(12) << Qt::left << r.status << qSetFieldWidth(0)
                    << r.address;
                if (!r.displayName.isEmpty())
                    out << " (" << r.displayName << ")";
                if (!r.detail.isEmpty())
                    out << " - " << r.detail;
                out << "\n";
            }
        }
    }
}

int RunTmail(const QStringList& args, QTextStream& out, QTextStream& err) {
    bool status = false;
    for (const Text& arg : args) {
        if (arg == u"--help" || arg == u"-h") {
            out << kHelp << "\n" << TransportLine();
            return CTmailRunner::kAllSent;
        }
        if (arg == u"--status") {
            status = true;
        } else {
            err << "tmail: unknown argument '" << arg << "'; see tmail --help\n";
            return CTmailRunner::kBadUsage;
        }
    }
    const Text folder = DeviceFolder();
    if (folder.isEmpty()) {
        err << "tmail: the device folder cannot be created\n";
        return CTmailRunner::kStoreFailed;
    }
    CMessagesDb db;
    const HRESULT hr = db.Open(CMessagesDb::DefaultPath());
    if (FAILED(hr)) {
        err << "tmail: cannot open the message store " << CMessagesDb::DefaultPath()
            << QStringLiteral(" (0x%1)").arg(static_cast<quint32>(hr), 8, 16, QChar(u'0')) << "\n";
        return CTmailRunner::kStoreFailed;
    }
    if (status) {
        out << TransportLine();
        WriteTmailStatus(db, out);
        return CTmailRunner::kAllSent;
    }

    CTmailSettings settings;
    Text error;
    if (!settings.Load(CTmailSettings::DefaultPath(), &error)) {
        err << "tmail: " << error << "\n";
        CTmailRunner::MarkWaiting(db, error);
        return CTmailRunner::kBadUsage;
    }
    for (const Text& warning : settings.warnings)
        err << "tmail: warning: " << warning << "\n";

    const TransportChoice choice = TransportChoice::Make(settings, CTmailSettings::DefaultPath(),
                                                         QDBusConnection::systemBus());
    std::unique_ptr<ISmsTransport> transport;
    switch (choice.transport) {
    case CTmailSettings::Transport::None:
    case CTmailSettings::Transport::Auto: {
        const Text reason = choice.why;
        if (CTmailRunner::HasWaiting(db)) {
            CTmailRunner::MarkWaiting(db, reason);
            err << "tmail: " << reason << "; messages stay in the Outbox (see tmail --help)\n";
        } else {
            err << "tmail: " << reason << " (see tmail --help)\n";
        }
        return CTmailRunner::kNoTransport;
    }
    case CTmailSettings::Transport::GammuSpool: {
        CGammuConfig config;
        if (!config.Load(settings.gammuConfig, &error)) {
            err << "tmail: " << error << "\n";
            CTmailRunner::MarkWaiting(db, error);
            return CTmailRunner::kBadUsage;
        }
        transport = std::make_unique<CGammuSpoolTransport>(config, err);
        break;
    }
    case CTmailSettings::Transport::Command:
        transport = std::make_unique<CCommandTransport>(settings.command,
                                                        folder + QStringLiteral("/tmail-handoffs"));
        break;
    case CTmailSettings::Transport::ModemManager:
        transport = std::make_unique<CModemManagerTransport>(
            QDBusConnection::systemBus(),
            CModemManagerTransport::Options{settings.modem, folder + QStringLiteral("/tmail-modem"),
                                            settings.modemTimeoutSeconds * 1000, 10000});
        break;
    }

    const CTmailRunner::Limits limits{settings.ratePerMinute, settings.retries,
                                      settings.retryDelaySeconds};
    CFileLock lock;
    int result = CTmailRunner::kAllSent;
    for (;;) {
        if (!lock.TryLock(folder + QStringLiteral("/tmail.lock"))) {
            out << "tmail: another tmail is sending; it takes these messages too\n";
            return result;
        }
        CTmailRunner runner(db, *transport, limits, err);
        result = runner.Run();
        lock.Unlock();
        // A message submitted while this run was ending would find the lock taken.
        if ((result != CTmailRunner::kAllSent && result != CTmailRunner::kSomeFailed) ||
            !CTmailRunner::HasWaiting(db))
            return result;
    }
}
