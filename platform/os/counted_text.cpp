#include "platform/os/counted_text.h"

#include <QCoreApplication>

Text CountedText(const char* context, int count, const char* one, const char* many) {
    return count == 1 ? QCoreApplication::translate(context, one)
                      : QCoreApplication::translate(context, many, nullptr, count);
}
