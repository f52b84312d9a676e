/*
 * Runs RecognitionController with jobs made here and watches its signals with spies. A job works
 * on another thread, reports progress and returns its pages; the controller turns these into
 * signals that the tests receive while the event loop runs, which is why they wait with QTRY
 * macros. GatedJob holds a run open until it is released or cancelled, so a test can step in at a
 * known point. The end of a run and the end of its worker are checked apart: isRunning() can be
 * false while hasWorkers() is still true. The last test covers the progress bar alone.
 */
#include "qt_test_main.h"
#include "recognition_controller.h"
#include "recognition_progress.h"

#include <QPushButton>
#include <QSignalSpy>
#include <QTest>
#include <QThread>

#include <chrono>
#include <thread>

// Lets a spy keep the pages in a QVariant and value<PagesRead>() take them out again.
Q_DECLARE_METATYPE(PagesRead)

namespace {

PagesRead twoPages()
{
    PagesRead result;
    result.pages.push_back({QImage(40, 30, QImage::Format_Grayscale8),
                            {{"1 3E0232FE5C21005C3600 639", QRect(1, 2, 30, 5), false, {}, false}},
                            {}});
    result.pages.push_back({QImage(40, 30, QImage::Format_Grayscale8),
                            {{"2 0000000000000000FF01 256", QRect(1, 9, 30, 5), false, {}, false}},
                            {}});
    return result;
}

// A job that reports each page, then waits until it is cancelled (or told to
// go on) and returns its pages whatever happened, as a careless job might.
struct GatedJob {
    // The flags are shared pointers because the job holds a copy of this struct: the test and the
    // worker thread must see the same atomics, and these must last as long as either needs them.
    std::shared_ptr<std::atomic<bool>> release = std::make_shared<std::atomic<bool>>(false);
    std::shared_ptr<std::atomic<bool>> sawCancel = std::make_shared<std::atomic<bool>>(false);
    std::shared_ptr<std::atomic<bool>> onWorker = std::make_shared<std::atomic<bool>>(false);
    std::shared_ptr<std::atomic<int>> reported = std::make_shared<std::atomic<int>>(0);
    PagesRead result = twoPages();

    RecognitionJob job() const
    {
        // The current thread is noted when job() is called, not when the job runs, so the
        // comparison below tells whether the work has left the caller's thread.
        return [*this, mainThread = QThread::currentThread()](const RecognitionRequest&,
                                                              const std::atomic<bool>& cancelled,
                                                              const RecognitionProgress& progress) {
            onWorker->store(QThread::currentThread() != mainThread);
            for (int page = 1; page <= 2; ++page) {
                progress(page, 2);
                // Raised after the report, so once a test reads 2 here both progress calls have
                // been made and the job is at or about to enter its wait.
                ++*reported;
            }
            while (!cancelled && !*release)
                std::this_thread::sleep_for(std::chrono::milliseconds(1));
            sawCancel->store(cancelled.load());
            // A third report, made even after a cancel: a finished run shows three, a cancelled
            // one must not let it through.
            progress(2, 2);
            return result;
        };
    }
};

std::vector<std::string> linesOf(const PagesRead& result)
{
    std::vector<std::string> lines;
    for (const ShownPage& page : result.pages)
        for (const ShownLine& line : page.lines)
            lines.push_back(line.text);
    return lines;
}

} // namespace

class RecognitionControllerTest : public QObject {
    Q_OBJECT

private slots:
    void initTestCase() { qRegisterMetaType<PagesRead>(); }

    void finishedRunReportsProgressThenItsPages()
    {
        GatedJob gated;
        // Opened before the start, so the job passes its wait without stopping.
        gated.release->store(true);
        RecognitionController controller(gated.job());
        QSignalSpy progress(&controller, &RecognitionController::progress);
        QSignalSpy finished(&controller, &RecognitionController::finished);
        QSignalSpy failed(&controller, &RecognitionController::failed);

        controller.start({{"page.png"}, {}, {}});
        // Holds even if the worker has already returned, since the event loop has not yet run to
        // deliver the result.
        QVERIFY(controller.isRunning());
        QTRY_COMPARE(finished.count(), 1);
        QVERIFY(*gated.onWorker);
        QCOMPARE(progress.count(), 3);
        QCOMPARE(progress.at(0), (QList<QVariant>{1, 2}));
        QCOMPARE(progress.at(1), (QList<QVariant>{2, 2}));
        QCOMPARE(linesOf(finished.at(0).at(0).value<PagesRead>()), linesOf(twoPages()));
        QCOMPARE(finished.at(0).at(0).value<PagesRead>().pages.at(1).lines.at(0).box, QRect(1, 9, 30, 5));
        QCOMPARE(failed.count(), 0);
        QVERIFY(!controller.isRunning());
        QTRY_VERIFY(!controller.hasWorkers());
    }

    // The job returns its pages after the cancel all the same: none may reach the window.
    void cancelledRunDeliversNothing()
    {
        GatedJob gated;
        RecognitionController controller(gated.job());
        QSignalSpy progress(&controller, &RecognitionController::progress);
        QSignalSpy finished(&controller, &RecognitionController::finished);
        QSignalSpy failed(&controller, &RecognitionController::failed);
        QSignalSpy cancelled(&controller, &RecognitionController::cancelled);

        controller.start({{"page.png"}, {}, {}});
        QTRY_COMPARE(gated.reported->load(), 2);
        // The number is read, not taken to be 2: reports may still be on their way to this thread,
        // and those must not arrive after the cancel either.
        const qsizetype reportedBefore = progress.count();
        controller.cancel();
        // No events are processed in between, so the signal has to come from within cancel()
        // itself.
        QCOMPARE(cancelled.count(), 1);
        QVERIFY(!controller.isRunning());
        QTRY_VERIFY(!controller.hasWorkers());
        // Delivers whatever the worker posted before it ended; otherwise the zero counts below
        // could just be early.
        QCoreApplication::processEvents();
        QVERIFY(*gated.sawCancel);
        QCOMPARE(finished.count(), 0);
        QCOMPARE(failed.count(), 0);
        QCOMPARE(progress.count(), reportedBefore); // the job reports once more after the cancel
        // With no run going, a second cancel stays silent.
        controller.cancel();
        QCOMPARE(cancelled.count(), 1);
    }

    void failureIsReportedWithItsMessage()
    {
        RecognitionController controller(
            [](const RecognitionRequest& request, const std::atomic<bool>&, const RecognitionProgress& progress) {
                progress(1, 1);
                PagesRead result;
                // A filled failure text is what makes the run end in failed() instead of
                // finished().
                result.failure = request.paths.front() + ": Tesseract is not installed";
                return result;
            });
        QSignalSpy finished(&controller, &RecognitionController::finished);
        QSignalSpy failed(&controller, &RecognitionController::failed);

        controller.start({{"page.png"}, {}, {}});
        QTRY_COMPARE(failed.count(), 1);
        QCOMPARE(failed.at(0).at(0).toString(), QString("page.png: Tesseract is not installed"));
        QCOMPARE(finished.count(), 0);
        QVERIFY(!controller.isRunning());
    }

    void newRunReplacesTheOneGoing()
    {
        GatedJob first;
        // Atomic because the two runs count on worker threads that may overlap. It is declared
        // before the controller, so it outlives the job that refers to it.
        std::atomic<int> runs = 0;
        RecognitionController controller([&runs, job = first.job()](const RecognitionRequest& request,
                                                                    const std::atomic<bool>& cancelled,
                                                                    const RecognitionProgress& progress) {
            if (++runs == 1)
                return job(request, cancelled, progress);
            PagesRead second;
            // The line read is the path asked for, which shows whose result arrived.
            second.pages.push_back({QImage(), {{request.paths.front(), QRect(), false, {}, false}}, {}});
            return second;
        });
        QSignalSpy finished(&controller, &RecognitionController::finished);
        QSignalSpy cancelled(&controller, &RecognitionController::cancelled);

        controller.start({{"first.png"}, {}, {}});
        // The first job must have taken number 1 before the second starts, or the second could be
        // given the gated job.
        QTRY_COMPARE(first.reported->load(), 2);
        controller.start({{"second.png"}, {}, {}});
        QTRY_COMPARE(finished.count(), 1);
        // The first worker returns its pages too, so they must have had their chance to arrive
        // before finished is counted again.
        QTRY_VERIFY(!controller.hasWorkers());
        QCoreApplication::processEvents();
        QVERIFY(*first.sawCancel);
        QCOMPARE(finished.count(), 1);
        QCOMPARE(linesOf(finished.at(0).at(0).value<PagesRead>()), std::vector<std::string>{"second.png"});
        // Being replaced stops the first job but is not announced as a cancel.
        QCOMPARE(cancelled.count(), 0);
    }

    // The window holds a result back while a question is open: until it is
    // handed over the run is still going, and a cancel drops it.
    void aResultWaitsAtTheGate_data()
    {
        QTest::addColumn<bool>("cancel");
        QTest::newRow("handed over") << false;
        QTest::newRow("cancelled while it waits") << true;
    }

    void aResultWaitsAtTheGate()
    {
        QFETCH(bool, cancel);
        GatedJob gated;
        gated.release->store(true);
        RecognitionController controller(gated.job());
        std::vector<std::function<void()>> held;
        controller.setResultGate([&held](std::function<void()> handOver) { held.push_back(std::move(handOver)); });
        QSignalSpy finished(&controller, &RecognitionController::finished);

        controller.start({{"page.png"}, {}, {}});
        QTRY_COMPARE(held.size(), std::size_t(1));
        // The job has returned, yet the run counts as going while its result is held.
        QVERIFY(controller.isRunning());
        QCOMPARE(finished.count(), 0);
        if (cancel)
            controller.cancel();
        // Called in both rows: after a cancel, the late hand-over must deliver nothing.
        held.front()();

        QCOMPARE(finished.count(), cancel ? 0 : 1);
        QVERIFY(!controller.isRunning());
        QTRY_VERIFY(!controller.hasWorkers());
    }

    void closingStopsTheWorker()
    {
        GatedJob gated;
        auto controller = std::make_unique<RecognitionController>(gated.job());
        controller->start({{"page.png"}, {}, {}});
        QTRY_COMPARE(gated.reported->load(), 2);
        // The flag is read straight after this, with no wait, so the destructor has to cancel the
        // job and see its worker out before it returns.
        controller.reset();
        QVERIFY(*gated.sawCancel);
    }

    void progressBarNamesThePageAndOffersCancel()
    {
        RecognitionProgressBar bar;
        QSignalSpy cancel(&bar, &RecognitionProgressBar::cancelRequested);
        bar.setProgress(2, 3);
        QCOMPARE(bar.text(), QString("page 2 of 3"));
        bar.setProgress(1, 1);
        QCOMPARE(bar.text(), QString("page 1 of 1"));
        QCOMPARE(bar.cancelButton()->text(), QString("Cancel"));
        QTest::mouseClick(bar.cancelButton(), Qt::LeftButton);
        QCOMPARE(cancel.count(), 1);
    }
};

MOLTARA_QT_TEST(RecognitionControllerTest)
#include "shell_recognition_controller_test.moc"
