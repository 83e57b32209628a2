#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>

// A gammu-smsd spool without its daemon, and the real tmail over it: what tmail hands on
// waits in the spool's outbox, and a reply placed in its inbox is what the daemon saves
// there for an SMS that came in. tmail.conf points at it through $XDG_CONFIG_HOME, set for
// this process (and so for the programs it starts) while the spool lives.
class CReplySpool {
public:
    explicit CReplySpool(const QString& root);
    ~CReplySpool();
    CReplySpool(const CReplySpool&) = delete;
    CReplySpool& operator=(const CReplySpool&) = delete;

    // The real tmail, run to its end; its exit status, -1 when it did not end.
    int RunTmail(const QStringList& args = {});
    QString Output() const { return m_output; }
    // An SMS from `number` as the daemon saves it (unicode, one part), received now; it is
    // left old enough for tmail to take at once.
    void PlaceReply(const QString& number, const QString& text);
    // The program tmail itself, as a test's stand-in may hand on to it.
    static QString TmailPath();
    QString Root() const { return m_root; }

private:
    QString m_root;
    QByteArray m_previousConfig;
    bool m_hadConfig = false;
    QString m_output;
    int m_serial = 0;
};
