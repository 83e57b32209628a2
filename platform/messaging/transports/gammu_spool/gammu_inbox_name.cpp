#include "platform/messaging/transports/gammu_spool/gammu_inbox_name.h"

namespace {

bool Digits(QStringView text, int* value) {
    if (text.isEmpty())
        return false;
    int v = 0;
    for (const QChar c : text) {
        if (c < u'0' || c > u'9')
            return false;
        v = v * 10 + (c.unicode() - u'0');
    }
    *value = v;
    return true;
}

} // namespace

bool GammuInboxName::Parse(const Text& fileName, GammuInboxName* name) {
    // "IN" date "_" time "_" serial "_" at the front, "_" part "." ext at the back; the sender
    // between them may hold '_' itself.
    constexpr qsizetype kFront = 2 + 8 + 1 + 6 + 1 + 2 + 1;
    if (fileName.size() > 255 || !fileName.startsWith(u"IN") || fileName.size() < kFront + 5)
        return false;
    const QStringView all(fileName);
    int date = 0;
    int clock = 0;
    int serial = 0;
    if (!Digits(all.mid(2, 8), &date) || all[10] != u'_' || !Digits(all.mid(11, 6), &clock) ||
        all[17] != u'_' || !Digits(all.mid(18, 2), &serial) || all[20] != u'_')
        return false;
    const qsizetype dot = all.lastIndexOf(u'.');
    if (dot < kFront)
        return false;
    const QStringView extension = all.mid(dot + 1);
    const qsizetype underscore = all.left(dot).lastIndexOf(u'_');
    if (underscore < kFront - 1 || extension.isEmpty())
        return false;
    int part = 0;
    const QStringView partText = all.mid(underscore + 1, dot - underscore - 1);
    if (partText.size() < 2 || partText.size() > 3 || !Digits(partText, &part))
        return false;
    for (const QChar c : extension)
        if (!c.isLetterOrNumber())
            return false;
    name->time = QDateTime(QDate(date / 10000, date / 100 % 100, date % 100),
                           QTime(clock / 10000, clock / 100 % 100, clock % 100));
    name->serial = serial;
    name->sender = all.mid(kFront, underscore - kFront).toString();
    name->part = part;
    name->extension = extension.toString().toLower();
    return true;
}
