#include "platform/messaging/tmail/tmail_app.h"

#include "platform/messaging/store/messages_db.h"
#include "platform/messaging/tmail/desktop_notifier.h"
#include "platform/messaging/tmail/file_lock.h"
#include "platform/messaging/tmail/reply_notice.h"
#include "platform/messaging/tmail/reply_reader.h"
#include "platform/messaging/tmail/reply_views.h"
#include "platform/messaging/tmail/tmail_runner.h"
#include "platform/messaging/tmail/tmail_settings.h"
#include "platform/messaging/tmail/tmail_status.h"
#include "platform/messaging/tmail/transport_choice.h"
#include "platform/messaging/transports/android_gateway/android_gateway_transport.h"
#include "platform/messaging/transports/android_gateway/gateway_delivery_watch.h"
#include "platform/messaging/transports/android_gateway/gateway_reply_source.h"
#include "platform/messaging/transports/command/command_transport.h"
#include "platform/messaging/transports/gammu_spool/gammu_inbox_reader.h"
#include "platform/messaging/transports/gammu_spool/gammu_spool_transport.h"
#include "platform/messaging/transports/gammu_sql/gammu_sql_inbox_reader.h"
#include "platform/messaging/transports/gammu_sql/gammu_sql_transport.h"
#include "platform/messaging/transports/kdeconnect/kdeconnect_transport.h"
#include "platform/messaging/transports/kdeconnect/phone_reply_source.h"
#include "platform/messaging/transports/modem_manager/delivery_reports.h"
#include "platform/messaging/transports/modem_manager/modem_manager_transport.h"
#include "platform/messaging/transports/modem_manager/modem_reply_source.h"
#include "platform/os/device_folder.h"
#include "platform/os/shown_text.h"

#include <QDateTime>

#include <cstdint>
#include <memory>

namespace {

// How often a --watch reads replies while it waits.
constexpr std::int64_t kReplyPassMs = 5000;

const char kHelp[] =
    "Usage: tmail [--watch | --status | --receive | --replies [MESSAGE-ID] [--json] |\n"
    "             --opt-in NUMBER | --help | --version]\n"
    "\n"
    "Sends every message waiting in the Outbox of the message store (messages.db in the\n"
    "device folder), one SMS per recipient, and learns from the transport what became of\n"
    "each one. A recipient is never handed on twice, also after tmail was stopped, a full\n"
    "disk or a hung transport; a number that already stands earlier in the same message is\n"
    "sent once. Only one tmail works at a time; a second one leaves the work to it.\n"
    "\n"
    "Each recipient is in one of these states:\n"
    "  queued       waiting to be handed on (also between attempts)\n"
    "  handed       the transport has it (for gammu-smsd: in its outbox); tmail asks again\n"
    "               on every run\n"
    "  sent         the transport says it left (gammu-smsd moved it to its sent folder; the\n"
    "               command exited with 0)\n"
    "  failed       refused for good, with the reason\n"
    "  unconfirmed  it may have left, but no one can tell (the command was killed or hung);\n"
    "               never sent again, never counted as sent\n"
    "  duplicate    the same number stands earlier in the message\n"
    "  opted-out    the number replied STOP: never handed, never counted as failed, never\n"
    "               sent again (see honour-stop)\n"
    "A message moves to Sent when none of its recipients is queued or handed any more.\n"
    "\n"
    "  --watch    also wait, at most watch-timeout seconds once all are handed, until no\n"
    "             recipient is handed (with modemmanager or android-gateway: for the delivery\n"
    "             reports that were asked for; with kdeconnect: for the phone's message list)\n"
    "  --status   list every message per recipient and its replies; it only reads, also\n"
    "             while tmail runs\n"
    "  --receive  read the replies that came in and send nothing\n"
    "  --replies [MESSAGE-ID]  list the replies (to that message; 0: those that answer no\n"
    "             Send), newest first; with --json as one JSON array\n"
    "  --opt-in NUMBER  lift the opt-out of a number that replied STOP\n"
    "  --help     show this text\n"
    "  --version  show the version\n"
    "\n"
    "Settings: $XDG_CONFIG_HOME/velotext/tmail.conf (else ~/.config/velotext/tmail.conf;\n"
    "tmail.conf in the device folder is still read when that is missing), lines of\n"
    "key = value, '#' starts a comment:\n"
    "\n"
    "  transport = auto | modemmanager | kdeconnect | gammu-smsd | gammu-sql | android-gateway |\n"
    "              command | none\n"
    "                     auto (the default): modemmanager where the system D-Bus has a modem\n"
    "                     that can send SMS, else kdeconnect where one paired phone can, else\n"
    "                     none\n"
    "  modem = 0          modemmanager: the modem's equipment identifier (IMEI) or index; only\n"
    "                     needed when several modems can send\n"
    "  modem-timeout = 120  seconds to wait for the modem's answer; without one the SMS is\n"
    "                     unconfirmed and never sent again\n"
    "  kdeconnect-device = Pixel   kdeconnect: the paired phone's id or name (as KDE Connect\n"
    "                     or GSConnect shows it); only needed when several phones can send\n"
    "  kdeconnect-timeout = 25   seconds for one call to KDE Connect; a send without an answer\n"
    "                     is unconfirmed. The phone reports nothing: its message list decides\n"
    "                     sent or failed within watch-timeout, else unconfirmed (GSConnect: at\n"
    "                     once); at most 1 SMS a second unless rate-limit is set\n"
    "  gammu-smsd-config = /etc/gammu-smsdrc   the daemon's config (files service);\n"
    "                                          set transmitformat = auto in it\n"
    "  pg-host, pg-port, pg-database, pg-user   gammu-sql: the daemons' PostgreSQL database\n"
    "  pg-password-file = ~/.config/velotext/pg-password   its password (mode 0600); without\n"
    "                     it PGPASSFILE or ~/.pgpass is used\n"
    "  sender-id = phone1   gammu-sql: only this daemon's phone sends (default: any)\n"
    "  daemon-time-zone = Europe/Berlin   gammu-sql: the zone of the daemons' clocks, in\n"
    "                     which they write when a reply came (default: this computer's)\n"
    "  gateway-url = http://192.168.1.20:8080   android-gateway: the local server of the\n"
    "                     phone's SMS gateway app, or a server's API base (https://...);\n"
    "                     plain http:// only to a private, link-local or .local address\n"
    "  gateway-user = sms   the user the app shows (default sms)\n"
    "  gateway-password-file = ~/.config/velotext/gateway-password   its password (a file\n"
    "                     of yours, mode 0600; never in tmail.conf)\n"
    "  gateway-sim = 1    the phone's SIM, 1 to 3 (default: the phone's choice)\n"
    "  gateway-device = ID   a server's device id (default: the server's choice)\n"
    "  gateway-ca-file = ~/ca.pem   a private server's own CA (default: the system's CAs)\n"
    "  gateway-timeout = 30   seconds for one request; without an answer the recipients\n"
    "                     stay queued (the phone never sends one twice)\n"
    "  command = /usr/local/bin/send-sms {number} {text}\n"
    "                     run without a shell; double quotes group words; {number} and {text}\n"
    "                     are replaced in each argument, {report} by yes or no;\n"
    "                     exit status 0 means sent\n"
    "  command-timeout = 60   seconds a command may take; then it is stopped (unconfirmed)\n"
    "  rate-limit = 0     at most this many SMS per minute, also across runs (0: no limit;\n"
    "                     unset with kdeconnect: 60)\n"
    "  retries = 3        further attempts after a failed one\n"
    "  retry-delay = 30   seconds between attempts\n"
    "  watch-timeout = 600    how long --watch waits at most\n"
    "  reply-window = 14  days: a reply answers the latest Send to its number at most this\n"
    "                     old; older or unknown ones are kept, answering no Send\n"
    "  honour-stop = yes  a reply STOP (STOPALL, UNSUBSCRIBE, CANCEL, END, QUIT, STOPP,\n"
    "                     ARRET, BAJA) opts its number out; START or UNSTOP opts it in again\n"
    "\n"
    "Replies: every run reads the SMS that came back after its sending work, --watch on\n"
    "every pass; each is kept once and tied to the Send it answers. gammu-smsd: from its\n"
    "InboxPath (set InboxFormat = unicode); command: none. The files and messages of the\n"
    "daemon or the phone are never removed. Replies never change the exit status.\n"
    "\n"
    "Exit status: 0 all sent; 1 some recipients failed or are unconfirmed; 2 bad usage or\n"
    "settings; 3 no transport set (messages stay queued); 4 transport unavailable (messages\n"
    "stay queued); 5 the message store cannot be used; 6 handed on, but not all confirmed\n"
    "as sent yet (run tmail again, or tmail --watch, to learn more).\n";

// Tells a user who sent from the desktop, where no terminal shows what tmail says.
void TellDesktop(const Text& summary, const Text& why) {
    CDesktopNotifier::Notify(summary,
                             why + QStringLiteral("\nSee History in Velotext, or tmail --status."));
}

void TellCannotSend(const Text& why) {
    TellDesktop(QStringLiteral("SMS cannot go out"),
                QStringLiteral("%1; the messages stay in the Outbox.").arg(why));
}

void TellOutcome(const CTmailRunner::Tally& tally, const Text& handedWait) {
    if (tally.failed || tally.unconfirmed) {
        QStringList parts;
        if (tally.failed)
            parts << QStringLiteral("%1 recipient(s) failed").arg(tally.failed);
        if (tally.unconfirmed)
            parts << QStringLiteral("%1 recipient(s) may not have got it (unconfirmed)")
                         .arg(tally.unconfirmed);
        // Unconfirmed ones may well have arrived: the summary says only what is known.
        const Text summary =
            tally.failed ? QStringLiteral("Some SMS were not sent")
                         : (tally.unconfirmed == 1
                                ? QStringLiteral("1 SMS may not have been sent; the phone did "
                                                 "not confirm it")
                                : QStringLiteral("%1 SMS may not have been sent; the phone did "
                                                 "not confirm them")
                                      .arg(tally.unconfirmed));
        TellDesktop(summary, parts.join(u", ") + u'.');
    }
    if (tally.handed && !handedWait.isEmpty())
        TellDesktop(
            QStringLiteral("SMS wait to be sent"),
            QStringLiteral("%1; %2 recipient(s) wait for it.").arg(handedWait).arg(tally.handed));
}

Text StoreError(const Text& path, HRESULT hr) {
    return QStringLiteral("cannot open the message store %1: %2")
        .arg(ShownText(path), CMessagesDb::Describe(hr));
}

TransportChoice Choose(const CTmailSettings& settings) {
    return TransportChoice::Make(settings, ShownText(settings.Path()),
                                 QDBusConnection::systemBus());
}

// Which transport a run would use and why, for --status and --help.
Text TransportLine(const TransportChoice& choice) {
    return QStringLiteral("Transport: %1 (%2)\n").arg(choice.Name(), choice.why);
}

// The transport the settings name, or none with the reason and exit status.
std::unique_ptr<ISmsTransport> MakeTransport(const CTmailSettings& settings,
                                             const TransportChoice& choice, const Text& folder,
                                             CMessagesDb& db, QTextStream& err, Text* why,
                                             int* exit) {
    switch (choice.transport) {
    case CTmailSettings::Transport::None:
    case CTmailSettings::Transport::Auto:
        *why = choice.why;
        *exit = CTmailRunner::kNoTransport;
        return nullptr;
    case CTmailSettings::Transport::ModemManager:
        return std::make_unique<CModemManagerTransport>(
            QDBusConnection::systemBus(),
            CModemManagerTransport::Options{settings.modem, folder + QStringLiteral("/tmail-modem"),
                                            settings.modemTimeoutSeconds * 1000, 10000});
    case CTmailSettings::Transport::KdeConnect:
        return std::make_unique<CKdeConnectTransport>(CKdeConnectTransport::Options{
            settings.kdeconnectDevice, folder + QStringLiteral("/tmail-phone"),
            settings.kdeconnectTimeoutSeconds * 1000, settings.watchSeconds * 1000});
    case CTmailSettings::Transport::GammuSpool: {
        CGammuConfig config;
        if (!config.Load(settings.gammuConfig, why)) {
            *exit = CTmailRunner::kBadUsage;
            return nullptr;
        }
        return std::make_unique<CGammuSpoolTransport>(config, db.InstanceTag(), err);
    }
    case CTmailSettings::Transport::GammuSql:
        return std::make_unique<CGammuSqlTransport>(settings.sql, db, err);
    case CTmailSettings::Transport::AndroidGateway:
        return std::make_unique<CAndroidGatewayTransport>(settings.gateway);
    case CTmailSettings::Transport::Command:
        return std::make_unique<CCommandTransport>(settings.command,
                                                   folder + QStringLiteral("/tmail-handoffs"),
                                                   settings.commandTimeoutSeconds);
    }
    return nullptr;
}

// Where each transport's way of reading replies is made; a transport without one says why.
ReplyChannel MakeReplyChannel(const CTmailSettings& settings, const TransportChoice& choice) {
    ReplyChannel channel;
    switch (choice.transport) {
    case CTmailSettings::Transport::None:
    case CTmailSettings::Transport::Auto:
        channel.why = QStringLiteral("no transport is set");
        break;
    case CTmailSettings::Transport::GammuSpool: {
        channel.transport = QStringLiteral("gammu-smsd");
        CGammuConfig config;
        if (!config.Load(settings.gammuConfig, &channel.why))
            break;
        channel.scope = config.inboxPath;
        channel.advice = CGammuInboxReader::FormatAdvice(config.inboxFormat);
        if (config.inboxFormat == u"detail")
            channel.why = channel.advice;
        else
            channel.source =
                std::make_unique<CGammuInboxReader>(CGammuInboxReader::Options{config.inboxPath});
        break;
    }
    case CTmailSettings::Transport::GammuSql: {
        channel.transport = QStringLiteral("gammu-sql");
        CGammuSqlInboxReader::Options options;
        if (!settings.sql.Login(&options.login, &channel.why))
            break;
        channel.scope = QStringLiteral("%1:%2/%3")
                            .arg(settings.sql.host)
                            .arg(settings.sql.port)
                            .arg(settings.sql.database);
        options.daemonZone = settings.sql.daemonTimeZone;
        channel.source = std::make_unique<CGammuSqlInboxReader>(std::move(options));
        break;
    }
    case CTmailSettings::Transport::ModemManager:
        channel.transport = QStringLiteral("modemmanager");
        channel.scope = settings.modem;
        channel.source = std::make_unique<CModemReplySource>(
            QDBusConnection::systemBus(), CModemReplySource::Options{settings.modem, 10000});
        break;
    case CTmailSettings::Transport::KdeConnect:
        channel.transport = QStringLiteral("kdeconnect");
        channel.scope = settings.kdeconnectDevice;
        channel.source = std::make_unique<CPhoneReplySource>(CPhoneReplySource::Options{
            settings.kdeconnectDevice, settings.kdeconnectTimeoutSeconds * 1000, 5000});
        // GSConnect: nothing to read, and --status says so.
        channel.advice = channel.source->Unavailable();
        break;
    case CTmailSettings::Transport::AndroidGateway: {
        channel.transport = QStringLiteral("android-gateway");
        channel.scope = settings.gateway.url.toString();
        const Text folder = DeviceFolder();
        channel.source = std::make_unique<CGatewayReplySource>(
            settings.gateway,
            CGatewayReplySource::Options{
                folder.isEmpty() ? Text() : folder + QStringLiteral("/tmail-gateway-inbox"), 50, 40,
                3600});
        // An app too old for it, or a server: what to update.
        channel.advice = channel.source->Unavailable();
        break;
    }
    case CTmailSettings::Transport::Command:
        channel.transport = QStringLiteral("command");
        channel.why = QStringLiteral("the command transport cannot give replies");
        break;
    }
    return channel;
}

// Reads what came back and tells it; never part of the exit status. False when another tmail
// is reading them: reading has a lock of its own, so that a tmail --receive never keeps a
// Send's tmail from sending, and one reader at a time keeps each source's cursor whole.
bool ReadReplies(CMessagesDb& db, ReplyChannel& channel, const CTmailSettings& settings,
                 QTextStream& err, bool verbose) {
    if (!channel.source) {
        if (verbose)
            err << "tmail: no replies: " << channel.why << "\n";
        return true;
    }
    CFileLock lock;
    if (!lock.TryLock(DeviceFolder() + QStringLiteral("/tmail-replies.lock")))
        return false;
    CReplyNotice notice(db);
    const CReplyReader::Tally tally = CReplyReader(db, channel, settings.replyWindowDays).ReadAll();
    if (tally.read > 0)
        notice.Tell();
    if (!tally.failure.isEmpty())
        err << "tmail: replies cannot be read now: " << tally.failure << "\n";
    if (verbose)
        for (const Text& line : tally.skipped)
            err << "tmail: skipped: " << line << "\n";
    if (tally.read > 0 || verbose) {
        err << "tmail: " << tally.read << (tally.read == 1 ? " new reply" : " new replies");
        if (tally.read > 0)
            err << " (" << tally.linked << " answer a Send)";
        if (tally.optedOut)
            err << ", " << tally.optedOut << " asked for no more SMS (STOP)";
        if (tally.optedIn)
            err << ", " << tally.optedIn << " asked for SMS again (START)";
        err << "\n";
    }
    return true;
}

int RunStatus(QTextStream& out, QTextStream& err) {
    CTmailSettings settings;
    Text why;
    const bool loaded = settings.LoadDefault(&why);
    const TransportChoice choice =
        loaded ? Choose(settings) : TransportChoice{CTmailSettings::Transport::None, why};
    out << TransportLine(choice);
    const Text path = CMessagesDb::DefaultPath();
    CMessagesDb db;
    const HRESULT hr = db.OpenReadOnly(path);
    if (hr == HRESULT_FROM_WIN32(ERROR_FILE_NOT_FOUND)) {
        out << "Outbox: 0 messages\nSent: 0 messages\n";
        return CTmailRunner::kAllSent;
    }
    if (FAILED(hr)) {
        err << "tmail: " << StoreError(path, hr) << "\n";
        return CTmailRunner::kStoreFailed;
    }
    // Handed recipients are shown as the transport finds them now, when it can be asked.
    int unused = 0;
    QString discard;
    QTextStream quiet(&discard);
    std::unique_ptr<ISmsTransport> transport;
    if (loaded)
        transport = MakeTransport(settings, choice, DeviceFolder(), db, quiet, &why, &unused);
    WriteTmailStatus(db, transport.get(), out);
    if (loaded) {
        ReplyChannel channel = MakeReplyChannel(settings, choice);
        WriteReplyStatus(db, channel, settings.replyWindowDays, out);
    }
    return CTmailRunner::kAllSent;
}

int RunReplies(const Text& messageId, bool json, QTextStream& out, QTextStream& err) {
    std::int64_t id = -1;
    if (!messageId.isEmpty()) {
        bool ok = false;
        id = messageId.toLongLong(&ok);
        if (!ok || id <= 0) {
            err << "tmail: --replies wants a message id, not '" << ShownText(messageId, 60)
                << "'; see tmail --status\n";
            return CTmailRunner::kBadUsage;
        }
    }
    const Text path = CMessagesDb::DefaultPath();
    CMessagesDb db;
    const HRESULT hr = db.OpenReadOnly(path);
    if (FAILED(hr) && hr != HRESULT_FROM_WIN32(ERROR_FILE_NOT_FOUND)) {
        err << "tmail: " << StoreError(path, hr) << "\n";
        return CTmailRunner::kStoreFailed;
    }
    return WriteReplies(db, id, json, out, err) ? CTmailRunner::kAllSent
                                                : CTmailRunner::kStoreFailed;
}

int RunOptIn(const Text& number, QTextStream& out, QTextStream& err) {
    CMessagesDb db;
    HRESULT hr = db.Open(CMessagesDb::DefaultPath());
    if (FAILED(hr)) {
        err << "tmail: " << StoreError(CMessagesDb::DefaultPath(), hr) << "\n";
        return CTmailRunner::kStoreFailed;
    }
    hr = db.OptIn(number);
    if (hr == HRESULT_FROM_WIN32(ERROR_INVALID_PARAMETER)) {
        err << "tmail: --opt-in wants a phone number, not '" << ShownText(number, 60) << "'\n";
        return CTmailRunner::kBadUsage;
    }
    if (FAILED(hr)) {
        err << "tmail: cannot write to the message store: " << CMessagesDb::Describe(hr) << "\n";
        return CTmailRunner::kStoreFailed;
    }
    out << ShownText(number, 40)
        << (hr == S_OK ? " gets SMS again\n" : " was not opted out; nothing changed\n");
    return CTmailRunner::kAllSent;
}

// Replies only: nothing is sent. A transport that cannot give them is no error.
int RunReceive(QTextStream& out, QTextStream& err) {
    CMessagesDb db;
    const HRESULT hr = db.Open(CMessagesDb::DefaultPath());
    if (FAILED(hr)) {
        err << "tmail: " << StoreError(CMessagesDb::DefaultPath(), hr) << "\n";
        return CTmailRunner::kStoreFailed;
    }
    CTmailSettings settings;
    Text error;
    if (!settings.LoadDefault(&error)) {
        err << "tmail: " << error << "\n";
        return CTmailRunner::kBadUsage;
    }
    ReplyChannel channel = MakeReplyChannel(settings, Choose(settings));
    if (!ReadReplies(db, channel, settings, err, true))
        out << "tmail: another tmail is reading the replies\n";
    return CTmailRunner::kAllSent;
}

// False when a report says a recipient was not delivered.
bool WatchDeliveryReports(CMessagesDb& db, std::int64_t untilMs, QTextStream& err) {
    CDeliveryReports reports(QDBusConnection::systemBus(), db, err);
    const CDeliveryReports::Tally tally = reports.Watch(untilMs);
    const int unheard = tally.awaited - tally.delivered - tally.failed - tally.pending;
    if (tally.awaited > 0)
        err << "tmail: delivery reports: " << tally.delivered << " delivered, " << tally.failed
            << " not delivered, " << tally.pending << " still pending, " << unheard
            << " not heard (those stay sent)\n";
    return tally.failed == 0;
}

// False when the phone reports a recipient failed.
bool WatchGatewayDeliveries(CMessagesDb& db, ISmsTransport& transport, std::int64_t untilMs,
                            QTextStream& err) {
    const CGatewayDeliveryWatch::Tally tally =
        CGatewayDeliveryWatch(db, transport, err).Watch(untilMs);
    if (tally.awaited > 0)
        err << "tmail: delivery reports: " << tally.delivered << " delivered, " << tally.failed
            << " failed, " << tally.awaited - tally.delivered - tally.failed
            << " not heard (those stay sent)\n";
    return tally.failed == 0;
}

} // namespace

int RunTmail(const QStringList& args, QTextStream& out, QTextStream& err) {
    bool status = false;
    bool watch = false;
    bool receive = false;
    bool replies = false;
    bool json = false;
    Text repliesOf;
    Text optIn;
    bool optInGiven = false;
    for (qsizetype i = 0; i < args.size(); ++i) {
        const Text& arg = args[i];
        if (arg == u"--help" || arg == u"-h") {
            CTmailSettings settings;
            Text error;
            const bool loaded = settings.LoadDefault(&error);
            out << kHelp << "\n"
                << TransportLine(loaded ? Choose(settings)
                                        : TransportChoice{CTmailSettings::Transport::None, error});
            return CTmailRunner::kAllSent;
        }
        if (arg == u"--status") {
            status = true;
        } else if (arg == u"--watch") {
            watch = true;
        } else if (arg == u"--receive") {
            receive = true;
        } else if (arg == u"--replies") {
            replies = true;
            if (i + 1 < args.size() && !args[i + 1].startsWith(u"--"))
                repliesOf = args[++i];
        } else if (arg == u"--json") {
            json = true;
        } else if (arg == u"--opt-in") {
            if (i + 1 >= args.size()) {
                err << "tmail: --opt-in wants the number; see tmail --help\n";
                return CTmailRunner::kBadUsage;
            }
            optInGiven = true;
            optIn = args[++i];
        } else {
            err << "tmail: unknown argument '" << ShownText(arg, 60) << "'; see tmail --help\n";
            return CTmailRunner::kBadUsage;
        }
    }
    const Text folder = DeviceFolder();
    if (folder.isEmpty()) {
        err << "tmail: the device folder cannot be created\n";
        return CTmailRunner::kStoreFailed;
    }
    if (int(status) + int(watch) + int(receive) + int(replies) + int(optInGiven) > 1 ||
        (json && !replies)) {
        err << "tmail: these options do not go together; see tmail --help\n";
        return CTmailRunner::kBadUsage;
    }
    if (status)
        return RunStatus(out, err);
    if (replies)
        return RunReplies(repliesOf, json, out, err);
    if (optInGiven)
        return RunOptIn(optIn, out, err);
    if (receive)
        return RunReceive(out, err);

    CMessagesDb db;
    const HRESULT hr = db.Open(CMessagesDb::DefaultPath());
    if (FAILED(hr)) {
        err << "tmail: " << StoreError(CMessagesDb::DefaultPath(), hr) << "\n";
        TellCannotSend(StoreError(CMessagesDb::DefaultPath(), hr));
        return CTmailRunner::kStoreFailed;
    }

    CTmailSettings settings;
    Text error;
    const bool loaded = settings.LoadDefault(&error);
    for (const Text& note : settings.notes)
        err << "tmail: note: " << note << "\n";
    if (!loaded) {
        err << "tmail: " << error << "\n";
        if (CTmailRunner::HasWaiting(db)) {
            CTmailRunner::MarkWaiting(db, error);
            TellCannotSend(error);
        }
        return CTmailRunner::kBadUsage;
    }
    for (const Text& warning : settings.warnings)
        err << "tmail: warning: " << warning << "\n";

    int exit = CTmailRunner::kAllSent;
    const TransportChoice choice = Choose(settings);
    const std::unique_ptr<ISmsTransport> transport =
        MakeTransport(settings, choice, folder, db, err, &error, &exit);
    if (!transport) {
        if (CTmailRunner::HasWaiting(db)) {
            CTmailRunner::MarkWaiting(db, error);
            err << "tmail: " << error << "; messages stay in the Outbox (see tmail --help)\n";
            TellCannotSend(error);
        } else {
            err << "tmail: " << error << " (see tmail --help)\n";
        }
        return exit;
    }

    const std::int64_t watchUntil =
        QDateTime::currentMSecsSinceEpoch() + std::int64_t{settings.watchSeconds} * 1000;
    CTmailRunner::Limits limits{settings.RatePerMinuteFor(choice.transport), settings.retries,
                                settings.retryDelaySeconds, watch ? settings.watchSeconds : 0};
    limits.honourStop = settings.honourStop;
    ReplyChannel replyChannel = MakeReplyChannel(settings, choice);
    CFileLock lock;
    int result = CTmailRunner::kAllSent;
    bool anyFailed = false;
    for (;;) {
        if (!lock.TryLock(folder + QStringLiteral("/tmail.lock"))) {
            out << "tmail: another tmail is sending; it takes these messages too\n";
            return anyFailed ? CTmailRunner::kSomeFailed : result;
        }
        CTmailRunner runner(db, *transport, limits, err);
        // A watch reads replies as it waits, not more often than every few seconds.
        std::int64_t lastRead = 0;
        runner.SetPassHook([&] {
            const std::int64_t now = QDateTime::currentMSecsSinceEpoch();
            if (now - lastRead >= kReplyPassMs) {
                lastRead = now;
                ReadReplies(db, replyChannel, settings, err, false);
            }
        });
        result = runner.Run();
        // After the sending work, bounded by the transport's own timeout.
        ReadReplies(db, replyChannel, settings, err, false);
        lock.Unlock();
        const CTmailRunner::Tally& tally = runner.Outcome();
        anyFailed = anyFailed || result == CTmailRunner::kSomeFailed;
        const Text wait = tally.handed > 0 ? transport->HandedWaitReason() : Text();
        TellOutcome(tally, wait);
        if (result == CTmailRunner::kTransportDown && CTmailRunner::HasWaiting(db))
            TellCannotSend(runner.DownReason());
        else if (result == CTmailRunner::kStoreFailed)
            TellCannotSend(QStringLiteral("tmail cannot write to the message store"));
        if (tally.handed > 0) {
            err << "tmail: " << tally.handed
                << (tally.handed == 1 ? " recipient waits" : " recipients wait")
                << " for the transport to confirm"
                << (wait.isEmpty() ? Text() : QStringLiteral(": %1").arg(wait))
                << "; see tmail --status\n";
        }
        // A message submitted while this run was ending would find the lock taken.
        if (result == CTmailRunner::kTransportDown || result == CTmailRunner::kStoreFailed ||
            !CTmailRunner::HasWaiting(db)) {
            if (watch && result != CTmailRunner::kTransportDown &&
                result != CTmailRunner::kStoreFailed &&
                choice.transport == CTmailSettings::Transport::ModemManager)
                anyFailed = !WatchDeliveryReports(db, watchUntil, err) || anyFailed;
            if (watch && result != CTmailRunner::kTransportDown &&
                result != CTmailRunner::kStoreFailed &&
                choice.transport == CTmailSettings::Transport::AndroidGateway)
                anyFailed = !WatchGatewayDeliveries(db, *transport, watchUntil, err) || anyFailed;
            return anyFailed && result != CTmailRunner::kStoreFailed ? CTmailRunner::kSomeFailed
                                                                     : result;
        }
    }
}
