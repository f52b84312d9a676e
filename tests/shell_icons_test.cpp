#include "deferred_file_icon.h"
#include "qt_test_main.h"
#include "sized_files_icon.h"
#include "tool_icons.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QPainter>
#include <QStyleFactory>
#include <QTemporaryDir>
#include <QTest>

#include <memory>
#include <vector>

namespace {

const std::vector<int> kSides = {1, 8, 12, 15, 16, 17, 20, 23, 24, 25, 31, 32, 33, 48, 64, 100, 127, 128, 129, 256};
const std::vector<qreal> kRatios = {1.0, 1.5, 2.0};
const std::vector<QIcon::Mode> kModes = {QIcon::Normal, QIcon::Disabled, QIcon::Active, QIcon::Selected};
const std::vector<QIcon::State> kStates = {QIcon::Off, QIcon::On};

// The first way two icons draw differently, or empty when they draw alike at
// every size, ratio, mode and state.
QString firstDifference(const QIcon& got, const QIcon& expected)
{
    for (QIcon::Mode mode : kModes)
        for (QIcon::State state : kStates) {
            if (got.availableSizes(mode, state) != expected.availableSizes(mode, state))
                return QString("available sizes, mode %1 state %2").arg(mode).arg(state);
            for (int side : kSides) {
                const QSize size(side, side);
                if (got.actualSize(size, mode, state) != expected.actualSize(size, mode, state))
                    return QString("actual size %1, mode %2 state %3").arg(side).arg(mode).arg(state);
                for (qreal ratio : kRatios) {
                    const QPixmap a = got.pixmap(size, ratio, mode, state);
                    const QPixmap b = expected.pixmap(size, ratio, mode, state);
                    if (a.devicePixelRatio() != b.devicePixelRatio() || a.toImage() != b.toImage())
                        return QString("pixmap %1 at %2, mode %3 state %4").arg(side).arg(ratio).arg(mode).arg(state);
                }
            }
        }
    return {};
}

// What the icon paints into a square of side pixels at the ratio.
QImage painted(const QIcon& icon, int side, qreal ratio)
{
    QImage image(QSize(side, side) * ratio, QImage::Format_ARGB32_Premultiplied);
    image.setDevicePixelRatio(ratio);
    image.fill(Qt::transparent);
    QPainter painter(&image);
    icon.paint(&painter, QRect(0, 0, side, side));
    return image;
}

void writeSquare(const QString& path, int side, Qt::GlobalColor colour)
{
    QImage square(side, side, QImage::Format_ARGB32);
    square.fill(colour);
    QVERIFY(square.save(path));
}

void writeSvg(const QString& path, const char* colour)
{
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write(QByteArray("<svg xmlns='http://www.w3.org/2000/svg' width='48' height='48'>"
                          "<rect width='48' height='48' fill='")
               + colour + "'/></svg>");
}

QRgb centre(const QPixmap& pixmap)
{
    const QImage image = pixmap.toImage();
    return image.pixel(image.width() / 2, image.height() / 2);
}

} // namespace

class IconsTest : public QObject {
    Q_OBJECT

private:
    QTemporaryDir dir;

    QString path(const char* name) const { return dir.filePath(name); }

    // Three squares of one colour each, as the files of one icon.
    std::vector<IconFile> squares()
    {
        writeSquare(path("16.png"), 16, Qt::red);
        writeSquare(path("32.png"), 32, Qt::green);
        writeSquare(path("128.png"), 128, Qt::blue);
        return {{path("16.png"), QSize(16, 16)}, {path("32.png"), QSize(32, 32)}, {path("128.png"), QSize(128, 128)}};
    }

private slots:
    // Each icon the window shows, in each of Qt's own styles, drawn from the
    // files as the style draws it from all of them at once.
    void standardIconsDrawAsTheStyleDrawsThem_data()
    {
        QTest::addColumn<int>("standard");
        QTest::addColumn<QString>("style");
        for (const char* style : {"Fusion", "Windows"}) {
            QTest::newRow(qPrintable(QString("open, %1").arg(style))) << int(QStyle::SP_DialogOpenButton) << style;
            QTest::newRow(qPrintable(QString("reload, %1").arg(style))) << int(QStyle::SP_BrowserReload) << style;
        }
    }

    void standardIconsDrawAsTheStyleDrawsThem()
    {
        QFETCH(int, standard);
        QFETCH(QString, style);
        const std::unique_ptr<QStyle> drawn(QStyleFactory::create(style));
        QVERIFY(drawn);
        const auto pixmap = static_cast<QStyle::StandardPixmap>(standard);
        const std::vector<IconFile> files = commonStyleFiles(pixmap);
        QVERIFY(!files.empty());
        const QIcon own = drawn->standardIcon(pixmap);
        QCOMPARE(firstDifference(iconReadBySize(files), own), QString());
        QCOMPARE(firstDifference(standardIcon(pixmap, *drawn), own), QString());
        for (int side : {16, 24, 33})
            for (qreal ratio : kRatios)
                QCOMPARE(painted(iconReadBySize(files), side, ratio), painted(own, side, ratio));
    }

    void aStyleOfItsOwnIsAskedForItsIcon()
    {
        QCOMPARE(commonStyleFiles(QStyle::SP_TrashIcon).size(), std::size_t(0));
        const QIcon own = QApplication::style()->standardIcon(QStyle::SP_TrashIcon);
        QCOMPARE(firstDifference(standardIcon(QStyle::SP_TrashIcon, *QApplication::style()), own), QString());
    }

    // Each size comes from the smallest file at least as large, else the
    // largest, as from the icon QIcon::addFile makes of all three.
    void eachSizeIsDrawnFromTheFileQtWouldChoose()
    {
        const std::vector<IconFile> files = squares();
        const auto addedFiles = [](const std::vector<IconFile>& added) {
            QIcon icon;
            for (const IconFile& file : added)
                icon.addFile(file.path, file.size);
            return icon;
        };
        QCOMPARE(firstDifference(iconReadBySize(files), addedFiles(files)), QString());
        const std::vector<IconFile> reordered = {files[2], files[0], files[1]};
        QCOMPARE(firstDifference(iconReadBySize(reordered), addedFiles(reordered)), QString());
        const QIcon icon = iconReadBySize(files);
        QCOMPARE(centre(icon.pixmap(QSize(16, 16), 1.0)), QColor(Qt::red).rgba());
        QCOMPARE(centre(icon.pixmap(QSize(17, 17), 1.0)), QColor(Qt::green).rgba());
        QCOMPARE(centre(icon.pixmap(QSize(16, 16), 2.0)), QColor(Qt::green).rgba());
        QCOMPARE(centre(icon.pixmap(QSize(33, 33), 1.0)), QColor(Qt::blue).rgba());
        QCOMPARE(centre(icon.pixmap(QSize(300, 300), 1.0)), QColor(Qt::blue).rgba());
    }

    // A file is read when a size drawn from it is first asked for, and then
    // kept: the others may be gone by then.
    void onlyTheFileDrawnFromIsRead()
    {
        const QIcon icon = iconReadBySize(squares());
        QVERIFY(!icon.isNull());
        QVERIFY(QFile::remove(path("32.png")));
        writeSquare(path("128.png"), 128, Qt::yellow); // changed before anything was drawn
        QCOMPARE(centre(icon.pixmap(QSize(16, 16), 1.0)), QColor(Qt::red).rgba());
        QCOMPARE(centre(icon.pixmap(QSize(64, 64), 1.0)), QColor(Qt::yellow).rgba());
        QVERIFY(icon.pixmap(QSize(32, 32), 1.0).isNull());
        QVERIFY(QFile::remove(path("16.png")));
        QCOMPARE(centre(icon.pixmap(QSize(8, 8), 1.0)), QColor(Qt::red).rgba());
        QCOMPARE(icon.availableSizes(), (QList<QSize>{QSize(16, 16), QSize(32, 32), QSize(128, 128)}));
    }

    void noFilesMakeANullIcon() { QVERIFY(iconReadBySize({}).isNull()); }

    // Without a theme, as here, the style's icon; with one that has the
    // name, the theme's.
    void theThemeComesBeforeTheStyle()
    {
        const QIcon own = QApplication::style()->standardIcon(QStyle::SP_DialogOpenButton);
        QCOMPARE(firstDifference(themeOrStandardIcon("document-open", QStyle::SP_DialogOpenButton,
                                                     *QApplication::style()),
                                 own),
                 QString());

        QVERIFY(QDir(dir.path()).mkpath("theme/16x16/actions"));
        QFile index(path("theme/index.theme"));
        QVERIFY(index.open(QIODevice::WriteOnly));
        index.write("[Icon Theme]\nName=test\nDirectories=16x16/actions\n\n[16x16/actions]\nSize=16\n");
        index.close();
        writeSquare(path("theme/16x16/actions/document-open.png"), 16, Qt::magenta);
        const QStringList searchPaths = QIcon::themeSearchPaths();
        QIcon::setThemeSearchPaths({dir.path()});
        QIcon::setThemeName("theme");
        const QIcon themed = themeOrStandardIcon("document-open", QStyle::SP_DialogOpenButton, *QApplication::style());
        const QIcon expected = QIcon::fromTheme("document-open", own);
        const QRgb drawn = centre(themed.pixmap(QSize(16, 16), 1.0));
        QIcon::setThemeName(QString());
        QIcon::setThemeSearchPaths(searchPaths);
        QCOMPARE(themed.cacheKey(), expected.cacheKey());
        QCOMPARE(drawn, QColor(Qt::magenta).rgba());
    }

    // The window's icon as QIcon would draw it from its SVG file.
    void aDeferredIconDrawsAsTheFile()
    {
        const QString svg = ":/icons/moltara.svg";
        QCOMPARE(firstDifference(deferredFileIcon(svg), QIcon(svg)), QString());
        for (int side : {16, 24, 33})
            for (qreal ratio : kRatios)
                QCOMPARE(painted(deferredFileIcon(svg), side, ratio), painted(QIcon(svg), side, ratio));
        QVERIFY(!deferredFileIcon(svg).isNull());
        QVERIFY(deferredFileIcon(":/icons/no-such-icon.svg").isNull());
        QVERIFY(QIcon(":/icons/no-such-icon.svg").isNull());
    }

    // The file is read at the first drawing, not before: written only after
    // the icon was made, it is drawn, where QIcon would have found nothing.
    void aDeferredIconReadsItsFileWhenFirstDrawn()
    {
        const QIcon deferred = deferredFileIcon(path("late.svg"));
        const QIcon eager(path("late.svg"));
        QVERIFY(deferred.isNull());
        writeSvg(path("late.svg"), "blue");
        QVERIFY(!deferred.isNull());
        QCOMPARE(centre(deferred.pixmap(QSize(32, 32), 1.0)), QColor(Qt::blue).rgba());
        QVERIFY(eager.isNull());
    }
};

MOLTARA_QT_TEST(IconsTest)
#include "shell_icons_test.moc"
