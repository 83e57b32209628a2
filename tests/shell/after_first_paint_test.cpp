#include "shell/after_first_paint.h"

#include <QEvent>
#include <QTest>
#include <QWidget>

#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

namespace {

// Notes each paint of the watched widget, in the order it happens among the work's runs.
class CPaintLog : public QObject {
public:
    explicit CPaintLog(std::vector<char>* log) : m_log(log) {}
    bool eventFilter(QObject*, QEvent* event) override {
        if (event->type() == QEvent::Paint)
            m_log->push_back('p');
        return false;
    }

private:
    std::vector<char>* m_log;
};

TEST(AfterFirstPaint, TheWorkRunsOnceAfterTheFirstPaintAndNotBefore) {
    std::vector<char> log;
    QWidget window;
    window.resize(120, 80);
    CPaintLog paints(&log);
    window.installEventFilter(&paints);
    const CAfterFirstPaint later(
        &window, [&] { log.push_back('w'); }, 60'000);
    window.show();
    EXPECT_TRUE(log.empty()) << "ran before anything was painted";
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
    ASSERT_TRUE(QTest::qWaitFor([&] { return later.Done(); }, 5000));
    ASSERT_GE(log.size(), 2U);
    EXPECT_EQ(log.front(), 'p');
    window.update();
    window.repaint();
    QTest::qWait(50);
    EXPECT_EQ(std::count(log.begin(), log.end(), 'w'), 1);
}

TEST(AfterFirstPaint, AWindowThatIsNeverPaintedHasTheWorkRunAtTheLatestAllTheSame) {
    int runs = 0;
    QWidget hidden;
    const CAfterFirstPaint later(
        &hidden, [&] { ++runs; }, 30);
    EXPECT_EQ(runs, 0);
    ASSERT_TRUE(QTest::qWaitFor([&] { return runs > 0; }, 5000));
    QTest::qWait(60);
    EXPECT_EQ(runs, 1);
}

TEST(AfterFirstPaint, AWindowGoneBeforeItsPaintStillHasTheWorkRun) {
    int runs = 0;
    auto* window = new QWidget;
    const CAfterFirstPaint later(
        window, [&] { ++runs; }, 30);
    delete window;
    ASSERT_TRUE(QTest::qWaitFor([&] { return runs > 0; }, 5000));
    EXPECT_EQ(runs, 1);
}

} // namespace
