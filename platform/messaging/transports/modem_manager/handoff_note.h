#pragma once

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

private:
    Text m_path;
};
