#include "paint_threads.h"
#include "qt_test_main.h"

#include <QDir>
#include <QPlainTextEdit>
#include <QTest>
#include <QThreadPool>

#include <memory>

namespace {

// This process's threads, as the kernel lists them.
int threadCount()
{
    return static_cast<int>(QDir("/proc/self/task").entryList(QDir::Dirs | QDir::NoDotAndDotDot).size());
}

// A window whose first paint fills tall spans: a scroll bar 400 pixels high.
std::unique_ptr<QPlainTextEdit> tallWindow()
{
    auto window = std::make_unique<QPlainTextEdit>();
    window->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    window->resize(300, 400);
    return window;
}

} // namespace

class PaintThreadsTest : public QObject {
    Q_OBJECT

private slots:
    // As on a machine with eight processors: the first paint draws with one
    // thread of the pool at most, and then the pool has its count back.
    void theFirstPaintStartsOneThreadAtMost()
    {
        QThreadPool& pool = *QThreadPool::globalInstance();
        pool.setMaxThreadCount(8);
        const int before = threadCount();
        const auto window = tallWindow();
        oneDrawingThreadUntilPainted(*window);
        QCOMPARE(pool.maxThreadCount(), 1);
        window->show();
        QVERIFY(QTest::qWaitForWindowExposed(window.get()));
        QTRY_COMPARE(pool.maxThreadCount(), 8);
        QVERIFY2(threadCount() <= before + 1,
                 qPrintable(QString("%1 threads, %2 before").arg(threadCount()).arg(before)));
    }

    // A window that goes before it was ever painted gives the count back too.
    void aWindowNeverPaintedGivesTheCountBack()
    {
        QThreadPool& pool = *QThreadPool::globalInstance();
        pool.setMaxThreadCount(5);
        {
            const auto window = tallWindow();
            oneDrawingThreadUntilPainted(*window);
            QCOMPARE(pool.maxThreadCount(), 1);
        }
        QCOMPARE(pool.maxThreadCount(), 5);
    }
};

MOLTARA_QT_TEST(PaintThreadsTest)
#include "shell_paint_threads_test.moc"
