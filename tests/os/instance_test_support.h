#pragma once

#include <QEventLoop>
#include <QMetaObject>

#include <gtest/gtest.h>

#include <thread>
#include <type_traits>

// Runs `work` on a thread of its own while this thread's event loop serves the windows it
// talks to, as a second process would; returns what `work` returned.
template <class Work> auto WhileServing(Work work) {
    std::invoke_result_t<Work> result{};
    QEventLoop loop;
    std::thread worker([&] {
        result = work();
        QMetaObject::invokeMethod(
            &loop, [&loop] { loop.quit(); }, Qt::QueuedConnection);
    });
    loop.exec();
    worker.join();
    return result;
}

// A name of objects in the runtime folder that no other test uses.
inline QString UniqueName() {
    return QStringLiteral("Velotext-") +
           QString::fromLatin1(testing::UnitTest::GetInstance()->current_test_info()->name());
}
