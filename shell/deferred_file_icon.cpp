#include "deferred_file_icon.h"

#include <QFile>
#include <QIconEngine>
#include <QPainter>

#include <optional>
#include <utility>

namespace {

// Hands every question but whether it is null to the icon read on the first.
class DeferredFileIconEngine : public QIconEngine {
public:
    explicit DeferredFileIconEngine(QString path)
        : path_(std::move(path))
    {
    }

    void paint(QPainter* painter, const QRect& rect, QIcon::Mode mode, QIcon::State state) override
    {
        read().paint(painter, rect, Qt::AlignCenter, mode, state);
    }

    // QIcon::pixmap at a ratio of 1 asks its engine for exactly this size.
    QPixmap pixmap(const QSize& size, QIcon::Mode mode, QIcon::State state) override
    {
        return read().pixmap(size, 1.0, mode, state);
    }

    // QIcon::actualSize would scale by the screen's ratio, which the caller
    // has already done; the pixmap and SVG engines answer with the size of
    // the pixmap they would draw.
    QSize actualSize(const QSize& size, QIcon::Mode mode, QIcon::State state) override
    {
        return pixmap(size, mode, state).size();
    }

    QList<QSize> availableSizes(QIcon::Mode mode, QIcon::State state) override
    {
        return read().availableSizes(mode, state);
    }

    // Asked by QWidget::setWindowIcon: answered without reading the file.
    bool isNull() override { return !QFile::exists(path_); }

    QIconEngine* clone() const override
    {
        auto* copy = new DeferredFileIconEngine(path_);
        copy->icon_ = icon_;
        return copy;
    }

private:
    const QIcon& read()
    {
        if (!icon_)
            icon_ = QIcon(path_);
        return *icon_;
    }

    QString path_;
    std::optional<QIcon> icon_;
};

} // namespace

QIcon deferredFileIcon(const QString& path)
{
    return QIcon(new DeferredFileIconEngine(path));
}
