#pragma once

#include "pages_read.h"

#include <QObject>
#include <QRect>

#include <atomic>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

class QThread;

// Page i of n has been started; called on the worker thread.
using RecognitionProgress = std::function<void(int page, int pages)>;

// For each path, the pages to read, counted from 0; every page for a path
// without an entry or with an empty one.
using ChosenPages = std::vector<std::vector<int>>;

// What one recognition reads: of each path the pages chosen, and of each
// page only the region, in the page image's pixels, when one is given.
struct RecognitionRequest {
    std::vector<std::string> paths;
    ChosenPages pages;
    std::optional<QRect> region;
};

// Recognises the page images asked for on a worker thread: it may read only
// its arguments, looks at cancelled between steps and reports progress.
using RecognitionJob = std::function<PagesRead(const RecognitionRequest& request, const std::atomic<bool>& cancelled,
                                               const RecognitionProgress& progress)>;

// Hands over a run's result: calls it at once, or later when the window
// is ready for it.
using ResultGate = std::function<void(std::function<void()> handOver)>;

// Runs a recognition job on a worker thread and hands its progress and
// result to the window as signals on the window's thread. The worker shares
// nothing with the window but the atomic cancel flag; a cancelled or
// replaced run's result is dropped, so it can never reach the editor, also
// while it waits at the gate.
class RecognitionController : public QObject {
    Q_OBJECT
public:
    explicit RecognitionController(RecognitionJob job, QObject* parent = nullptr);
    ~RecognitionController() override;

    // Results pass the gate before they are signalled; without one, at once.
    void setResultGate(ResultGate gate) { gate_ = std::move(gate); }

    // A run still going is cancelled first.
    void start(RecognitionRequest request);
    void cancel();
    // A result is awaited, or waits at the gate.
    bool isRunning() const { return running_; }
    // A worker is still busy, perhaps with a cancelled run.
    bool hasWorkers() const { return !threads_.empty(); }

signals:
    void progress(int page, int pages);
    void finished(const PagesRead& result);
    void failed(const QString& message);
    void cancelled();

private:
    void deliver(int run, const PagesRead& result);
    void workerDone(QThread* thread);

    RecognitionJob job_;
    ResultGate gate_;
    int run_ = 0;
    bool running_ = false;
    std::shared_ptr<std::atomic<bool>> cancelFlag_;
    std::vector<std::pair<QThread*, std::shared_ptr<std::atomic<bool>>>> threads_;
};
