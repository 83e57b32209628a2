#include "platform/pim/contact_file.h"

#include <QCoreApplication>
#include <QFile>

bool ReadContactFile(const Text& path, QByteArray* data, Text* why) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        *why = file.errorString();
        return false;
    }
    if (!file.isSequential() && file.size() > kMaxContactFileBytes) {
        *why = QCoreApplication::translate("ContactImport", "too large (%1 MB; at most %2 MB)")
                   .arg(file.size() >> 20)
                   .arg(kMaxContactFileBytes >> 20);
        return false;
    }
    *data = file.read(kMaxContactFileBytes + 1);
    if (data->size() > kMaxContactFileBytes) {
        *why = QCoreApplication::translate("ContactImport", "too large (at most %1 MB)")
                   .arg(kMaxContactFileBytes >> 20);
        return false;
    }
    if (file.error() != QFile::NoError) {
        *why = file.errorString();
        return false;
    }
    return true;
}
