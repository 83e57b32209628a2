#include "platform/messaging/transports/gammu_spool/gammu_inbox_reader.h"

#include "platform/messaging/transports/gammu_spool/gammu_inbox_file.h"
#include "platform/messaging/transports/gammu_spool/gammu_inbox_name.h"
#include "platform/os/shown_text.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QSet>

#include <algorithm>
#include <map>
#include <tuple>
#include <utility>

namespace {

// A part is at most 160 characters; anything much larger is not the daemon's.
constexpr qint64 kLargestPart = 16 * 1024;

struct Part {
    GammuInboxName name;
    Text fileName;
    std::int64_t modifiedMs = 0;
};

struct Message {
    std::vector<const Part*> parts;
    bool gap = false; // a part is missing before, between or after
};

} // namespace

CGammuInboxReader::CGammuInboxReader(Options options) : m_options(std::move(options)) {}

Text CGammuInboxReader::FormatAdvice(const Text& inboxFormat) {
    if (inboxFormat == u"unicode" || inboxFormat == u"detail")
        return inboxFormat == u"detail"
                   ? QCoreApplication::translate(
                         "tmail", "replies cannot be read with InboxFormat = detail: set "
                                  "InboxFormat = unicode in the gammu-smsd config")
                   : Text();
    return QCoreApplication::translate(
        "tmail", "set InboxFormat = unicode in the gammu-smsd config: with the standard format, "
                 "characters outside the daemon's locale arrive as '?'");
}

HRESULT CGammuInboxReader::Read(const ReplyRead& read, ReplyBatch* batch, Text* detail) {
    *batch = {};
    const QDir inbox(m_options.inboxPath);
    if (!inbox.exists()) {
        *detail = QStringLiteral("the gammu-smsd inbox %1 does not exist")
                      .arg(ShownText(m_options.inboxPath));
        return HRESULT_FROM_WIN32(ERROR_PATH_NOT_FOUND);
    }
    const QFileInfoList entries =
        inbox.entryInfoList({QStringLiteral("IN*")}, QDir::Files | QDir::Hidden, QDir::Name);
    if (entries.isEmpty() && !QFileInfo(m_options.inboxPath).isReadable()) {
        *detail = QStringLiteral("the gammu-smsd inbox %1 cannot be read")
                      .arg(ShownText(m_options.inboxPath));
        return HRESULT_FROM_WIN32(ERROR_ACCESS_DENIED);
    }
    const QStringList known = read.cursor.split(u'\n', Qt::SkipEmptyParts);
    QSet<Text> done(known.begin(), known.end());
    QSet<Text> present;
    present.reserve(entries.size());

    const std::int64_t nowMs = QDateTime::currentMSecsSinceEpoch();
    std::vector<Part> parts;
    for (const QFileInfo& entry : entries) {
        const Text fileName = entry.fileName();
        present.insert(fileName);
        if (done.contains(fileName))
            continue;
        Part part;
        if (!GammuInboxName::Parse(fileName, &part.name)) {
            batch->skipped.push_back(
                QStringLiteral("%1: not a name the daemon gives").arg(ShownText(fileName, 80)));
            continue;
        }
        if (part.name.extension != u"txt") {
            if (part.name.extension == u"bin")
                batch->skipped.push_back(
                    QStringLiteral("%1: 8-bit data, not a text").arg(ShownText(fileName, 80)));
            continue;
        }
        part.fileName = fileName;
        part.modifiedMs = entry.lastModified().toMSecsSinceEpoch();
        parts.push_back(std::move(part));
    }

    // Parts by sender and serial, in the order of their own times, then their numbers.
    std::map<std::pair<Text, int>, std::vector<const Part*>> groups;
    for (const Part& part : parts)
        groups[{part.name.sender, part.name.serial}].push_back(&part);
    std::vector<Message> messages;
    for (auto& [unused, group] : groups) {
        std::sort(group.begin(), group.end(), [](const Part* a, const Part* b) {
            return std::tie(a->name.time, a->name.part, a->fileName) <
                   std::tie(b->name.time, b->name.part, b->fileName);
        });
        // A part belongs to the latest message begun before it that lacks its number: the
        // parts' own times need not follow their order.
        const std::size_t first = messages.size();
        for (const Part* part : group) {
            Message* owner = nullptr;
            if (part->name.part != 0)
                for (std::size_t m = messages.size(); m-- > first && !owner;)
                    if (std::none_of(
                            messages[m].parts.begin(), messages[m].parts.end(),
                            [&](const Part* p) { return p->name.part == part->name.part; }))
                        owner = &messages[m];
            if (owner)
                owner->parts.push_back(part);
            else
                messages.push_back({{part}, false});
        }
        for (std::size_t m = first; m < messages.size(); ++m) {
            std::vector<const Part*>& in = messages[m].parts;
            std::sort(in.begin(), in.end(),
                      [](const Part* a, const Part* b) { return a->name.part < b->name.part; });
            for (std::size_t k = 0; k < in.size(); ++k)
                messages[m].gap = messages[m].gap || in[k]->name.part != static_cast<int>(k);
        }
    }

    std::sort(messages.begin(), messages.end(), [](const Message& a, const Message& b) {
        return a.parts.front()->fileName < b.parts.front()->fileName;
    });
    int taken = 0;
    for (const Message& message : messages) {
        std::int64_t newest = 0;
        std::int64_t oldest = nowMs;
        for (const Part* part : message.parts) {
            newest = std::max(newest, part->modifiedMs);
            oldest = std::min(oldest, part->modifiedMs);
        }
        if (newest > nowMs - m_options.settleMs)
            continue; // may still be being written
        if (message.gap && oldest > nowMs - std::int64_t{m_options.gapWaitSeconds} * 1000)
            continue;
        if (taken >= m_options.pageSize) {
            batch->more = true;
            break;
        }
        Text text;
        bool readable = true;
        for (const Part* part : message.parts) {
            QFile file(inbox.filePath(part->fileName));
            if (file.size() > kLargestPart || !file.open(QIODevice::ReadOnly)) {
                batch->skipped.push_back(QStringLiteral("%1: %2").arg(
                    ShownText(part->fileName, 80), file.size() > kLargestPart
                                                       ? QStringLiteral("too large for an SMS")
                                                       : QStringLiteral("cannot be read")));
                readable = false;
                break;
            }
            text += CGammuInboxFile::Decode(file.read(kLargestPart + 1));
        }
        if (!readable)
            continue;
        const Part& first = *message.parts.front();
        if (message.gap)
            batch->skipped.push_back(QStringLiteral("%1: kept without the parts that never came")
                                         .arg(ShownText(first.fileName, 80)));
        IncomingSms sms;
        sms.sender = first.name.sender;
        sms.text = std::move(text);
        sms.receivedAt = first.name.time.isValid() ? first.name.time.toSecsSinceEpoch()
                                                   : first.modifiedMs / 1000;
        sms.key = first.fileName;
        batch->replies.push_back(std::move(sms));
        for (const Part* part : message.parts)
            done.insert(part->fileName);
        ++taken;
    }
    // Names of files that are gone are forgotten, so the cursor does not grow for ever.
    QStringList cursor;
    cursor.reserve(done.size());
    for (const Text& name : std::as_const(done))
        if (present.contains(name))
            cursor.push_back(name);
    cursor.sort();
    batch->cursor = cursor.join(u'\n');
    return S_OK;
}
