/*
 * Watches the application's events for Alt going down and up alone, then activates the menu bar's
 * first action. A press arms the filter, another key, a click or a deactivated window disarms it,
 * and a release while armed posts the opening. Events are only observed, so their normal handling
 * goes on.
 */
#include "alt_menu.h"

#include <QApplication>
#include <QKeyEvent>
#include <QMenuBar>
#include <QPointer>
#include <QTimer>

#include <utility>

namespace {

class AltAlone : public QObject {
public:
    explicit AltAlone(QMenuBar& bar)
        : QObject(&bar)
        , bar_(&bar)
    {
        qApp->installEventFilter(this);
    }

    bool eventFilter(QObject*, QEvent* event) override
    {
        switch (event->type()) {
        case QEvent::KeyPress:
        case QEvent::ShortcutOverride:
            // A ShortcutOverride can keep the filter armed but not arm it; that takes a KeyPress.
            armed_ = isAltAlone(static_cast<QKeyEvent*>(event)) && (armed_ || event->type() == QEvent::KeyPress);
            break;
        case QEvent::KeyRelease:
            // The exchange disarms, so one press opens at most once.
            if (isAltAlone(static_cast<QKeyEvent*>(event)) && std::exchange(armed_, false))
                QTimer::singleShot(0, this, &AltAlone::open);
            break;
        case QEvent::MouseButtonPress:
        case QEvent::WindowDeactivate:
            armed_ = false;
            break;
        default:
            break;
        }
        return false;
    }

private:
    static bool isAltAlone(const QKeyEvent* key)
    {
        return key->key() == Qt::Key_Alt && (key->modifiers() & ~Qt::AltModifier) == Qt::NoModifier;
    }

    // Qt's own handling may have marked the first menu without opening it.
    void open()
    {
        if (!bar_ || !bar_->window()->isActiveWindow() || QApplication::activePopupWidget()
            || QApplication::activeModalWidget() || bar_->actions().isEmpty())
            return;
        bar_->setActiveAction(bar_->actions().front());
    }

    QPointer<QMenuBar> bar_;
    bool armed_ = false;
};

} // namespace

void openMenusWithAltAlone(QMenuBar& bar)
{
    // The bar is the filter's QObject parent and deletes it.
    new AltAlone(bar);
}
