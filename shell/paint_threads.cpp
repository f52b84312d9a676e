#include "paint_threads.h"

#include <QEvent>
#include <QThreadPool>
#include <QTimer>
#include <QWidget>

namespace {

class FirstPaintWatch : public QObject {
public:
    explicit FirstPaintWatch(QWidget& window)
        : QObject(&window)
        , threads_(QThreadPool::globalInstance()->maxThreadCount())
    {
        QThreadPool::globalInstance()->setMaxThreadCount(1);
        window.installEventFilter(this);
    }

    // Also when the window goes before it was ever painted.
    ~FirstPaintWatch() override { QThreadPool::globalInstance()->setMaxThreadCount(threads_); }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() == QEvent::Paint) {
            watched->removeEventFilter(this);
            // The window and all its children are painted in this one pass.
            QTimer::singleShot(0, this, &QObject::deleteLater);
        }
        return false;
    }

private:
    int threads_;
};

} // namespace

void oneDrawingThreadUntilPainted(QWidget& window)
{
    new FirstPaintWatch(window);
}
