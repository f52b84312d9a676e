#include "page_pane.h"
#include "pages_read.h"
#include "qt_test_main.h"

#include <QApplication>
#include <QRubberBand>
#include <QScrollBar>
#include <QSignalSpy>
#include <QTest>
#include <QTransform>
#include <QWheelEvent>

namespace {

// Two white pages 400 x 300; page 0 holds lines 0 to 2, page 1 lines 3 and 4.
QRect rowBox(int row)
{
    // Rows start 50 pixels apart and are 30 high, which leaves 20 empty pixels between them: row 1
    // covers y 70 to 99 and row 2 starts at 120.
    return QRect(20, 20 + 50 * row, 300, 30);
}

std::vector<PagePicture> twoPages()
{
    QImage page(400, 300, QImage::Format_Grayscale8);
    page.fill(Qt::white);
    return {
        {page, {{0, rowBox(0)}, {1, rowBox(1)}, {2, rowBox(2)}}, {}},
        {page, {{3, rowBox(0)}, {4, rowBox(1)}}, {}},
    };
}

// A page 400 x 300 photographed turned by 5 degrees: three lines 360 x 30,
// 36 apart, turned about the page's middle, each with the upright box around
// its corners.
PagePicture turnedPage()
{
    QImage page(400, 300, QImage::Format_Grayscale8);
    page.fill(Qt::white);
    QTransform turn;
    turn.translate(200, 150).rotate(-5).translate(-200, -150);
    PagePicture picture{page, {}, {}};
    for (int row = 0; row < 3; ++row) {
        const QPolygonF corners = turn.map(QPolygonF(QRectF(20, 100 + 36 * row, 360, 30))).mid(0, 4);
        picture.lines.push_back({row, corners.boundingRect().toAlignedRect(), corners});
    }
    return picture;
}

// Bounds instead of one exact colour, so that the shade of the outline is left open; the white
// page fails on its green and blue of 255.
bool isRed(QColor colour)
{
    return colour.red() > 150 && colour.green() < 90 && colour.blue() < 90;
}

// The angle delta counts eighths of a degree, 120 to one notch of a common wheel; the pixel delta
// stays null. The event goes to the viewport, where a scroll area gets its wheel events, and
// sendEvent returns once it is handled, so callers can compare at once.
void sendWheel(PagePane& pane, int delta, Qt::KeyboardModifiers modifiers)
{
    const QPointF at(50, 50);
    QWheelEvent wheel(at, pane.viewport()->mapToGlobal(at), QPoint(), QPoint(0, delta), Qt::NoButton, modifiers,
                      Qt::NoScrollPhase, false);
    QCoreApplication::sendEvent(pane.viewport(), &wheel);
}

// A left-button drag on the canvas, as the mouse makes it.
void drag(QWidget* canvas, QPoint from, QPoint to, Qt::KeyboardModifiers modifiers)
{
    // The buttons argument holds what is down after the event, so the release passes none while
    // the press and the moves pass the left button.
    const auto send = [canvas](QEvent::Type type, QPoint at, Qt::MouseButtons buttons, Qt::KeyboardModifiers m) {
        QMouseEvent event(type, QPointF(at), canvas->mapToGlobal(QPointF(at)), Qt::LeftButton, buttons, m);
        QCoreApplication::sendEvent(canvas, &event);
    };
    send(QEvent::MouseButtonPress, from, Qt::LeftButton, modifiers);
    send(QEvent::MouseMove, (from + to) / 2, Qt::LeftButton, modifiers);
    send(QEvent::MouseMove, to, Qt::LeftButton, modifiers);
    send(QEvent::MouseButtonRelease, to, Qt::NoButton, modifiers);
}

} // namespace

class PagePaneTest : public QObject {
    Q_OBJECT

private:
    std::unique_ptr<PagePane> pane;

private slots:
    void init()
    {
        pane = std::make_unique<PagePane>();
        pane->resize(300, 400);
        pane->setPages(twoPages());
        pane->show();
        // Keyboard focus and the laid-out width of the viewport depend on the window being up, so
        // nothing is measured before that.
        QVERIFY(QTest::qWaitForWindowExposed(pane.get()));
    }

    void cleanup() { pane.reset(); }

    void pageFillsThePaneWidth()
    {
        // The fit leaves 2 pixels of the viewport free: with a viewport 298 wide the scale is 296
        // / 400 = 0.74.
        QCOMPARE(pane->scale(), (pane->viewport()->width() - 2) / 400.0);
        QCOMPARE(pane->canvas()->width(), pane->viewport()->width() - 2);
        // Neither wider than the pane nor leaving it half empty.
        QCOMPARE(pane->horizontalScrollBar()->maximum(), 0);
        QVERIFY(pane->canvas()->width() >= pane->viewport()->width() - 4);
    }

    void outlineFollowsTheCurrentLine_data()
    {
        QTest::addColumn<int>("line");
        QTest::addColumn<int>("page");
        QTest::addColumn<QRect>("outline");
        QTest::newRow("first line") << 0 << 0 << rowBox(0);
        QTest::newRow("last line of page 1") << 2 << 0 << rowBox(2);
        QTest::newRow("first line of page 2") << 3 << 1 << rowBox(0);
        QTest::newRow("last line") << 4 << 1 << rowBox(1);
        QTest::newRow("typed after the last line") << 7 << 1 << QRect();
    }

    void outlineFollowsTheCurrentLine()
    {
        QFETCH(int, line);
        QFETCH(int, page);
        QFETCH(QRect, outline);
        pane->setCurrentLine(line);
        QCOMPARE(pane->currentPage(), page);
        QCOMPARE(pane->outline(), outline);

        // The outline is drawn just outside the line's box, in red.
        const QImage drawn = pane->canvas()->grab().toImage();
        const QPoint top = pane->toCanvas(QPoint(rowBox(1).center().x(), rowBox(1).top())) - QPoint(0, 3);
        QCOMPARE(isRed(drawn.pixelColor(top)), line == 4 || line == 1);
    }

    // On a turned page the outline is the line's own turned box: the upright
    // box around it would take in half of each neighbouring line.
    void outlineOfATurnedLineIsItsTurnedBox()
    {
        const PagePicture page = turnedPage();
        pane->setPages({page});
        pane->setCurrentLine(1);
        const QPolygonF corners = pane->outlineCorners();
        QCOMPARE(corners, page.lines[1].corners);
        QVERIFY(qAbs(corners[0].y() - corners[1].y()) > 20);
        QCOMPARE(pane->outline(), page.lines[1].box);

        const QImage drawn = pane->canvas()->grab().toImage();
        const auto at = [&](QPointF imagePoint) { return drawn.pixelColor((imagePoint * pane->scale()).toPoint()); };
        const auto tinted = [](QColor colour) { return colour.blue() < 235; };
        // The middle of the line is filled, and a few pixels above the
        // middle of its top edge the outline is red.
        QVERIFY(tinted(at(corners.boundingRect().center())));
        const QPointF topMiddle = (corners[0] + corners[1]) / 2 * pane->scale();
        const QPointF down = QPointF(corners[3] - corners[0]) / 30;
        bool red = false;
        for (int out = 1; out <= 5; ++out)
            red = red || isRed(drawn.pixelColor((topMiddle - down * out).toPoint()));
        QVERIFY(red);
        // Points of the neighbouring lines' middles inside the upright box
        // are left as the page shows them.
        int inside = 0;
        for (const int neighbour : {0, 2}) {
            const QPolygonF& other = page.lines[static_cast<std::size_t>(neighbour)].corners;
            for (int k = 0; k <= 20; ++k) {
                const QPointF point = other[0] + (other[1] - other[0]) * k / 20.0 + (other[3] - other[0]) / 2;
                if (!page.lines[1].box.contains(point.toPoint()))
                    continue;
                ++inside;
                QVERIFY2(!tinted(at(point)) && !isRed(at(point)),
                         qPrintable(QString("line %1, %2 of 20").arg(neighbour).arg(k)));
            }
        }
        QVERIFY(inside >= 3);
    }

    // A click on a turned line puts that line, not the neighbour whose
    // upright box also takes in the point.
    void aClickOnATurnedLineIsOnThatLine()
    {
        const PagePicture page = turnedPage();
        pane->setPages({page});
        const QPolygonF& low = page.lines[2].corners;
        // Near the right end of the lowest line, inside the middle line's upright box.
        const QPointF point = low[0] + (low[1] - low[0]) * 0.9 + (low[3] - low[0]) / 2;
        QVERIFY(page.lines[1].box.contains(point.toPoint()));
        QSignalSpy spy(pane.get(), &PagePane::lineClicked);
        QTest::mouseClick(pane->canvas(), Qt::LeftButton, {}, (point * pane->scale()).toPoint());
        QCOMPARE(spy.count(), 1);
        QCOMPARE(spy.at(0).at(0).toInt(), 2);
    }

    void clickPutsTheLineUnderIt_data()
    {
        QTest::addColumn<int>("shownLine");
        QTest::addColumn<QPoint>("imagePoint");
        QTest::addColumn<int>("clicked"); // -1: no line
        QTest::newRow("inside a box") << 0 << rowBox(1).center() << 1;
        // The box ends at x 319, so x 390 is beside it but still on its row, and that is enough
        // for a click.
        QTest::newRow("right of a box, same row") << 0 << QPoint(390, rowBox(2).center().y()) << 2;
        // y 109 lies between row 1, which ends at 99, and row 2, which starts at 120, so no signal
        // may come.
        QTest::newRow("between rows") << 0 << QPoint(100, rowBox(1).bottom() + 10) << -1;
        QTest::newRow("second page") << 3 << rowBox(1).center() << 4;
    }

    void clickPutsTheLineUnderIt()
    {
        QFETCH(int, shownLine);
        QFETCH(QPoint, imagePoint);
        QFETCH(int, clicked);
        pane->setCurrentLine(shownLine);
        QSignalSpy spy(pane.get(), &PagePane::lineClicked);
        QTest::mouseClick(pane->canvas(), Qt::LeftButton, {}, pane->toCanvas(imagePoint));
        QCOMPARE(spy.count(), clicked < 0 ? 0 : 1);
        if (clicked >= 0)
            QCOMPARE(spy.at(0).at(0).toInt(), clicked);
    }

    void ctrlWheelZoomsAndThePlainWheelScrolls()
    {
        const double fitted = pane->scale();
        sendWheel(*pane, 120, Qt::ControlModifier);
        QCOMPARE(pane->scale(), fitted * 1.25);
        QCOMPARE(pane->canvas()->width(), qRound(400 * fitted * 1.25));
        // Two notches down after one up: 1.25 / 1.25 / 1.25 leaves fitted / 1.25. Rounding on the
        // way calls for a tolerance.
        sendWheel(*pane, -240, Qt::ControlModifier);
        QVERIFY(qAbs(pane->scale() - fitted / 1.25) < 1e-9);

        // At 2.0 the page is 800 x 600 on the canvas, taller than the pane, so the plain wheel has
        // room to scroll.
        pane->setScale(2.0);
        const int scrolled = pane->verticalScrollBar()->value();
        sendWheel(*pane, -120, Qt::NoModifier);
        QCOMPARE(pane->scale(), 2.0);
        QVERIFY(pane->verticalScrollBar()->value() > scrolled);
    }

    // Shift+drag, or a plain drag after Read Region, chooses a region of the
    // page shown, in its image's pixels; a plain drag is a click.
    void aDraggedRegionIsChosen_data()
    {
        QTest::addColumn<bool>("readRegion");
        QTest::addColumn<int>("modifiers");
        QTest::addColumn<int>("chosen");
        QTest::newRow("Shift+drag") << false << int(Qt::ShiftModifier) << 1;
        QTest::newRow("Read Region, then a drag") << true << int(Qt::NoModifier) << 1;
        QTest::newRow("a plain drag") << false << int(Qt::NoModifier) << 0;
    }

    void aDraggedRegionIsChosen()
    {
        QFETCH(bool, readRegion);
        QFETCH(int, modifiers);
        QFETCH(int, chosen);
        pane->setScale(0.5);
        pane->setCurrentLine(3);
        QSignalSpy spy(pane.get(), &PagePane::regionChosen);
        QSignalSpy clicked(pane.get(), &PagePane::lineClicked);
        if (readRegion)
            pane->chooseRegion();
        QCOMPARE(pane->isChoosingRegion(), readRegion);
        // Drawn at 0.5, the drag covers twice its size on the image: x 10 to 100 becomes 20 to 200
        // and y 5 to 40 becomes 10 to 80, a region of 180 x 70. It runs up and left, so the
        // corners have to be put in order too.
        drag(pane->canvas(), QPoint(100, 40), QPoint(10, 5), Qt::KeyboardModifiers(modifiers));
        QCOMPARE(spy.count(), chosen);
        QCOMPARE(clicked.count(), 1 - chosen);
        // Read Region holds for a single drag and is off again after it.
        QVERIFY(!pane->isChoosingRegion());
        if (chosen) {
            QCOMPARE(spy.at(0).at(0).toInt(), 1);
            QCOMPARE(spy.at(0).at(1).toRect(), QRect(20, 10, 180, 70));
        }
    }

    // Esc gives up a region half dragged, or Read Region before any drag;
    // a click after Read Region is too short a drag and waits for one.
    void escGivesUpTheRegion()
    {
        QSignalSpy chosen(pane.get(), &PagePane::regionChosen);
        QSignalSpy givenUp(pane.get(), &PagePane::regionGivenUp);
        QWidget* canvas = pane->canvas();
        QTest::mousePress(canvas, Qt::LeftButton, Qt::ShiftModifier, QPoint(20, 20));
        // Sent without a release behind it, so that the drag is still open when Esc comes.
        QMouseEvent move(QEvent::MouseMove, QPointF(80, 60), canvas->mapToGlobal(QPointF(80, 60)), Qt::NoButton,
                         Qt::LeftButton, Qt::ShiftModifier);
        QCoreApplication::sendEvent(canvas, &move);
        auto* band = canvas->findChild<QRubberBand*>();
        QVERIFY(band && band->isVisible());
        QCOMPARE(band->geometry(), QRect(QPoint(20, 20), QPoint(80, 60)));
        QVERIFY(canvas->hasFocus());
        // The key goes to the widget with the focus, as a typed key would; the check above makes
        // sure that this is the canvas.
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
        QVERIFY(!canvas->findChild<QRubberBand*>());
        // The button still comes up after Esc, and that release must neither choose a region nor
        // count as giving up a second time.
        QTest::mouseRelease(canvas, Qt::LeftButton, Qt::ShiftModifier, QPoint(80, 60));
        QCOMPARE(givenUp.count(), 1);

        pane->chooseRegion();
        QTest::mouseClick(canvas, Qt::LeftButton, {}, QPoint(30, 30));
        QVERIFY(pane->isChoosingRegion());
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
        QVERIFY(!pane->isChoosingRegion());
        QCOMPARE(givenUp.count(), 2);
        QCOMPARE(chosen.count(), 0);
    }

    // A chosen zoom stays when the current line moves to another page.
    void zoomStaysAcrossPages()
    {
        pane->setScale(1.5);
        pane->setCurrentLine(4);
        QCOMPARE(pane->scale(), 1.5);
        QCOMPARE(pane->canvas()->width(), 600);
        // The corner of row 1 is at (30, 105) on the enlarged canvas; mapped into the viewport it
        // shows whether the line is in sight, wherever the pane has scrolled.
        QVERIFY(pane->viewport()->rect().intersects(
            QRect(pane->canvas()->mapTo(pane->viewport(), pane->toCanvas(rowBox(1).topLeft())), QSize(10, 10))));
    }
};

// Blank recognised lines are no listing lines, and the pane numbers lines as the listing does.
class PagesReadTest : public QObject {
    Q_OBJECT

private slots:
    void blankLinesAreSkippedAndNumbersRunOnAcrossPages()
    {
        PagesRead recognition;
        recognition.pages.push_back({QImage(),
                                     {{"1 A", QRect(0, 0, 5, 5), false, {}},
                                      {" \t", QRect(0, 9, 5, 5), false, {}},
                                      {"2 B", QRect(0, 19, 5, 5), false, {}}},
                                     {},
                                     0,
                                     0});
        recognition.pages.push_back(
            {QImage(), {{"", QRect(), false, {}}, {"3 C", QRect(0, 29, 5, 5), false, {}}}, {}, 0, 1});
        std::vector<std::string> listing;
        for (const LineReading& reading : recognisedReadings(recognition))
            listing.push_back(reading.text);
        QCOMPARE(listing, (std::vector<std::string>{"1 A", "2 B", "3 C"}));
        const std::vector<PagePicture> pictures = recognisedPictures(recognition);
        QCOMPARE(pictures.size(), std::size_t(2));
        QCOMPARE(pictures[0].lines.size(), std::size_t(2));
        QCOMPARE(pictures[0].lines[1].line, 1);
        QCOMPARE(pictures[0].lines[1].box, QRect(0, 19, 5, 5));
        QCOMPARE(pictures[1].lines.size(), std::size_t(1));
        QCOMPARE(pictures[1].lines[0].line, 2);
        QCOMPARE(pictures[1].lines[0].box, QRect(0, 29, 5, 5));
    }
};

MOLTARA_QT_TEST(PagePaneTest)
MOLTARA_QT_TEST(PagesReadTest)

#include "shell_page_pane_test.moc"
