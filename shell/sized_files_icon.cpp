#include "sized_files_icon.h"

#include <QGuiApplication>
#include <QIconEngine>
#include <QPainter>

#include <algorithm>
#include <utility>

namespace {

int area(QSize size)
{
    return size.width() * size.height();
}

// Each file becomes an icon of its own when first needed; a size is drawn
// from the file Qt's pixmap engine would draw it from, and one file alone
// draws it as all of them would.
class SizedFilesIconEngine : public QIconEngine {
public:
    explicit SizedFilesIconEngine(std::vector<IconFile> files)
        : files_(std::move(files))
        , read_(files_.size())
    {
    }

    // As Qt's pixmap engine paints: the pixmap for the device's pixels.
    void paint(QPainter* painter, const QRect& rect, QIcon::Mode mode, QIcon::State state) override
    {
        const QPaintDevice* device = painter->device();
        const qreal ratio = device ? device->devicePixelRatio() : qApp->devicePixelRatio();
        painter->drawPixmap(rect, pixmap(rect.size() * ratio, mode, state));
    }

    QPixmap pixmap(const QSize& size, QIcon::Mode mode, QIcon::State state) override
    {
        if (files_.empty())
            return {};
        return readFile(fileFor(size)).pixmap(size, 1.0, mode, state);
    }

    // The file's size, made to fit within size.
    QSize actualSize(const QSize& size, QIcon::Mode, QIcon::State) override
    {
        if (files_.empty())
            return {};
        QSize actual = files_[fileFor(size)].size;
        if (actual.width() > size.width() || actual.height() > size.height())
            actual.scale(size, Qt::KeepAspectRatio);
        return actual;
    }

    // The files are the icon's normal pictures, as QIcon::addFile adds them.
    QList<QSize> availableSizes(QIcon::Mode mode, QIcon::State state) override
    {
        QList<QSize> sizes;
        if (mode == QIcon::Normal && state == QIcon::Off)
            for (const IconFile& file : files_)
                sizes.push_back(file.size);
        return sizes;
    }

    bool isNull() override { return files_.empty(); }

    QIconEngine* clone() const override
    {
        auto* copy = new SizedFilesIconEngine(files_);
        copy->read_ = read_;
        return copy;
    }

private:
    // The smallest file at least as large as size, by area, else the largest.
    std::size_t fileFor(QSize size) const
    {
        const int wanted = area(size);
        std::size_t best = 0;
        for (std::size_t k = 1; k < files_.size(); ++k) {
            const int a = area(files_[k].size);
            const int b = area(files_[best].size);
            const bool better = std::min(a, b) >= wanted ? a <= b : a >= b;
            if (better)
                best = k;
        }
        return best;
    }

    const QIcon& readFile(std::size_t k)
    {
        if (read_[k].isNull())
            read_[k].addFile(files_[k].path, files_[k].size);
        return read_[k];
    }

    std::vector<IconFile> files_;
    std::vector<QIcon> read_; // null until its file is read
};

} // namespace

QIcon iconReadBySize(std::vector<IconFile> files)
{
    return QIcon(new SizedFilesIconEngine(std::move(files)));
}
