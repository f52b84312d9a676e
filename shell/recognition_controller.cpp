/*
 * Runs each recognition on a thread of its own and brings progress and result back as calls queued
 * to this object's thread, where all members but the cancel flags are used. Every start takes a
 * new run number, and whatever arrives is dropped unless its run is still the current one.
 * Cancelling only raises a flag, so a worker may go on for a while; it stays in threads_ until
 * workerDone or the destructor removes it.
 */
#include "recognition_controller.h"

#include <QPointer>
#include <QThread>

#include <algorithm>

RecognitionController::RecognitionController(RecognitionJob job, QObject* parent)
    : QObject(parent)
    , job_(std::move(job))
{
}

// Workers still busy are told to stop and waited for: they post to this object.
RecognitionController::~RecognitionController()
{
    // All flags are raised before the first wait, so the workers wind down together and not one
    // after another.
    for (auto& [thread, flag] : threads_)
        flag->store(true);
    for (auto& [thread, flag] : threads_) {
        thread->wait();
        delete thread;
    }
}

void RecognitionController::start(RecognitionRequest request)
{
    if (running_)
        cancelFlag_->store(true);
    const int run = ++run_;
    running_ = true;
    // A new flag for each run: clearing the old one would set a replaced worker going again.
    cancelFlag_ = std::make_shared<std::atomic<bool>>(false);
    // The worker gets its own copies; results come back as posted calls.
    QThread* thread = QThread::create([this, job = job_, request = std::move(request), flag = cancelFlag_, run] {
        const RecognitionProgress report = [this, run](int page, int pages) {
            QMetaObject::invokeMethod(
                this,
                [this, run, page, pages] {
                    if (running_ && run == run_)
                        emit progress(page, pages);
                },
                Qt::QueuedConnection);
        };
        PagesRead result = job(request, *flag, report);
        QMetaObject::invokeMethod(
            this, [this, run, result = std::move(result)] { deliver(run, result); }, Qt::QueuedConnection);
    });
    threads_.emplace_back(thread, cancelFlag_);
    connect(thread, &QThread::finished, this, [this, thread] { workerDone(thread); });
    thread->start();
}

void RecognitionController::cancel()
{
    if (!running_)
        return;
    cancelFlag_->store(true);
    running_ = false;
    emit cancelled();
}

void RecognitionController::deliver(int run, const PagesRead& result)
{
    // Testing running_ alone would not do: when run 2 replaces run 1 it is true again, and only
    // the number tells the late result of run 1 apart.
    if (!running_ || run != run_)
        return;
    // The gate may hold this call back, so the tests are made again when it runs, and the QPointer
    // tells whether the controller still exists by then.
    const auto handOver = [controller = QPointer<RecognitionController>(this), run, result] {
        if (!controller || !controller->running_ || run != controller->run_)
            return;
        controller->running_ = false;
        if (!result.failure.empty())
            emit controller->failed(QString::fromStdString(result.failure));
        else
            emit controller->finished(result);
    };
    if (gate_)
        gate_(handOver);
    else
        handOver();
}

void RecognitionController::workerDone(QThread* thread)
{
    const auto done = std::find_if(threads_.begin(), threads_.end(),
                                   [thread](const auto& entry) { return entry.first == thread; });
    if (done == threads_.end())
        return;
    threads_.erase(done);
    thread->deleteLater();
}
