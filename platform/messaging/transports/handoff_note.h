#pragma once

#include "platform/messaging/transports/sms_transport.h"
#include "platform/os/text.h"

#include <QByteArrayList>

// A small file of lines that are on stable storage once Append returns: what a transport must
// still know about one hand-off after tmail was killed.
class CHandoffNote {
public:
    explicit CHandoffNote(Text path);

    // False with *error when the line may not have reached the disk.
    bool Append(const QByteArray& line, Text* error);
    // Empty when there is no note.
    QByteArrayList Lines() const;
    void Remove();

    // The note of one attempt of a job, in a transport's folder of notes.
    static Text PathFor(const Text& folder, const SmsJob& job);
    // Every note in that folder, once nothing is being handed.
    static void RemoveAll(const Text& folder);

private:
    Text m_path;
};
