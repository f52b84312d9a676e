/*
 * Checks the steps of reading a region again one at a time, on pages and readings built by hand,
 * with no recognition running. A drag becomes a rectangle in image pixels, the origins of the
 * editor's lines give the run that belongs to the page, and the new lines then take the place of
 * the old ones both in the page data and in the editor. The editor tests share one text editor,
 * which is filled again before each of them.
 */
#include "editor_lines.h"
#include "listing_replacement.h"
#include "page_region.h"
#include "qt_test_main.h"

#include <QPlainTextEdit>
#include <QTest>
#include <QTextBlock>

// A region read again: where it lies on the page, which editor lines it
// replaces, and the one Undo step that brings them back.

namespace {

// Line boxes are 8 high and 10 apart, with the other text in a column to their right: pageOf({"1
// A", "2 B"}, 1) has lines at y 0 and 10 and one polygon at x 60. The picture is left null.
ShownPage pageOf(std::vector<std::string> lines, int otherText = 0)
{
    ShownPage page;
    int row = 0;
    // The vector is this function's own copy, so its strings can be moved out.
    for (std::string& text : lines)
        page.lines.push_back({std::move(text), QRect(0, 10 * row++, 50, 8), false, {}, false});
    for (int k = 0; k < otherText; ++k)
        page.otherText.push_back(QPolygonF(QRectF(60, 10 * k, 50, 8)));
    return page;
}

// Lets pages be compared by their text alone, whatever their boxes and flags.
std::vector<std::string> texts(const ShownPage& page)
{
    std::vector<std::string> lines;
    for (const ShownLine& line : page.lines)
        lines.push_back(line.text);
    return lines;
}

// The page counts from 0 and says which page the line came from.
LineReading reading(const char* text, int page, bool doubtful = false)
{
    return {text, doubtful, std::nullopt, false, page};
}

} // namespace

// Lets addColumn() and QFETCH carry this type in the test tables. The macro specialises a Qt
// template, so it has to stand outside the unnamed namespace.
Q_DECLARE_METATYPE(std::vector<LineOrigin>)

class PageRegionTest : public QObject {
    Q_OBJECT

private slots:
    // The scale is canvas pixels per image pixel, so the corners are divided by it, widened to
    // whole pixels and cut to the 400 x 300 image.
    void aDraggedRectangleLiesOnTheImage_data()
    {
        QTest::addColumn<QPoint>("from");
        QTest::addColumn<QPoint>("to");
        QTest::addColumn<double>("scale");
        QTest::addColumn<QRect>("region");
        QTest::newRow("at full size") << QPoint(10, 20) << QPoint(110, 70) << 1.0 << QRect(10, 20, 100, 50);
        QTest::newRow("dragged up and left") << QPoint(110, 70) << QPoint(10, 20) << 1.0 << QRect(10, 20, 100, 50);
        // The corner (10, 20) / 0.5 gives (20, 40), and the 100 x 50 drag covers 200 x 100 image
        // pixels.
        QTest::newRow("page drawn at half size") << QPoint(10, 20) << QPoint(110, 70) << 0.5 << QRect(20, 40, 200, 100);
        // The pixels half covered are taken whole.
        QTest::newRow("page drawn at a third") << QPoint(1, 1) << QPoint(11, 11) << 1 / 3.0 << QRect(3, 3, 30, 30);
        QTest::newRow("zoomed in") << QPoint(40, 40) << QPoint(80, 60) << 4.0 << QRect(10, 10, 10, 5);
        // From x -30 to 500 only 0 to 400 lies on the page, and from y 250 to 400 only 250 to 300,
        // which leaves 400 x 50.
        QTest::newRow("beyond the page") << QPoint(-30, 250) << QPoint(500, 400) << 1.0 << QRect(0, 250, 400, 50);
        QTest::newRow("off the page") << QPoint(450, 10) << QPoint(500, 40) << 1.0 << QRect();
    }

    void aDraggedRectangleLiesOnTheImage()
    {
        QFETCH(QPoint, from);
        QFETCH(QPoint, to);
        QFETCH(double, scale);
        QFETCH(QRect, region);
        const QRect found = regionOnImage(from, to, scale, QSize(400, 300));
        // Emptiness is compared first, since an empty result may have other coordinates than
        // QRect() and still be right.
        QCOMPARE(found.isEmpty(), region.isEmpty());
        if (!region.isEmpty())
            QCOMPARE(found, region);
    }

    void thePageLinesAreFoundInTheEditor_data()
    {
        QTest::addColumn<std::vector<LineOrigin>>("lines");
        QTest::addColumn<int>("first");
        QTest::addColumn<int>("count");
        QTest::addColumn<bool>("typedInto");
        // The number is the page a line was recognised on, -1 for a line typed by hand; the flag
        // turns false once a recognised line has been typed over.
        const LineOrigin a{0, true}, b{1, true}, c{2, true}, typed{-1, false}, bTypedOver{1, false};
        // Page 1 had three lines recognised.
        QTest::newRow("as recognised") << std::vector<LineOrigin>{a, a, b, b, b, c} << 2 << 3 << false;
        // Typed lines before or after the run neither belong to it nor count as changes to it;
        // they only shift where it starts.
        QTest::newRow("lines typed on other pages")
            << std::vector<LineOrigin>{typed, a, typed, b, b, b, c, typed} << 3 << 3 << false;
        QTest::newRow("a line typed over") << std::vector<LineOrigin>{a, b, bTypedOver, b, c} << 1 << 3 << true;
        // The typed line stands between lines of page 1, so it falls inside the run and would be
        // replaced too: four lines instead of three.
        QTest::newRow("a line added among them") << std::vector<LineOrigin>{a, b, typed, b, b, c} << 1 << 4 << true;
        // Both lines left are untouched, so only the count, two against the three recognised,
        // shows that something was changed.
        QTest::newRow("a line removed") << std::vector<LineOrigin>{a, b, b, c} << 1 << 2 << true;
        // With no line left, the place is just behind the last line of an earlier page: index 2,
        // ahead of the typed line.
        QTest::newRow("every line removed") << std::vector<LineOrigin>{a, a, typed, c} << 2 << 0 << true;
        // No earlier page has a line here, so the place is the top of the editor.
        QTest::newRow("the first page's removed") << std::vector<LineOrigin>{c, c} << 0 << 0 << true;
    }

    void thePageLinesAreFoundInTheEditor()
    {
        QFETCH(std::vector<LineOrigin>, lines);
        QFETCH(int, first);
        QFETCH(int, count);
        QFETCH(bool, typedInto);
        const PageLines found = pageLinesIn(lines, 1, 3);
        QCOMPARE(found.first, first);
        QCOMPARE(found.count, count);
        QCOMPARE(found.typedInto, typedInto);
    }

    void aPageWithoutLinesIsNotTypedInto()
    {
        // None recognised and none found agree, so nothing was changed; new lines would go in at
        // 1, between pages 0 and 2.
        const PageLines found = pageLinesIn({{0, true}, {2, true}}, 1, 0);
        QCOMPARE(found.first, 1);
        QCOMPARE(found.count, 0);
        QVERIFY(!found.typedInto);
    }

    // Only the page read again changes; its picture stays.
    void theRegionReplacesOnlyItsPagesLines()
    {
        PagesRead pages;
        pages.pages = {pageOf({"1 A", "2 B"}, 1), pageOf({"3 C", "4 D", "5 E"}, 2), pageOf({"6 F"})};
        pages.pages[1].image = QImage(8, 8, QImage::Format_Grayscale8);
        // The page handed in has no picture, so the 8 x 8 size checked below can only come from
        // the page that was there before.
        const PagesRead replaced = withRegionRead(pages, 1, pageOf({"4 D"}, 1));
        QCOMPARE(replaced.pages.size(), std::size_t(3));
        QCOMPARE(texts(replaced.pages[0]), texts(pages.pages[0]));
        QCOMPARE(texts(replaced.pages[1]), std::vector<std::string>{"4 D"});
        QCOMPARE(replaced.pages[1].otherText.size(), std::size_t(1));
        QCOMPARE(replaced.pages[1].image.size(), QSize(8, 8));
        QCOMPARE(texts(replaced.pages[2]), texts(pages.pages[2]));
        QCOMPARE(replaced.pages[0].otherText.size(), std::size_t(1));
        const std::vector<PagePicture> pictures = recognisedPictures(replaced);
        QCOMPARE(pictures[2].lines.front().line, 3);
    }

    void theNoteSaysWhatTheRegionGave()
    {
        // The third line is blank and is not counted.
        QCOMPARE(regionNote(pageOf({"2 B", "3 C", " "}), "page.png"),
                 QString("Read 2 lines from the region of page.png"));
        QCOMPARE(regionNote(pageOf({"2 B"}, 3), "issue.pdf page 34"),
                 QString("Read 1 line from the region of issue.pdf page 34, 3 lines of other text left out"));
        // With no line found the note leaves out the five pieces of other text and says instead
        // that nothing changed.
        QCOMPARE(regionNote(pageOf({}, 5), "page.png"),
                 QString("No listing line in the region of page.png: the listing stays as it was"));
    }
};

class ListingReplacementTest : public QObject {
    Q_OBJECT

private:
    // Kept for all the tests of the class, so init() has to set both the lines and their readings
    // again.
    QPlainTextEdit editor;

    // One entry per editor line; a line without a reading counts as not doubtful.
    std::vector<bool> doubts()
    {
        std::vector<bool> found;
        for (const std::optional<LineReading>& note : readingNotes(*editor.document()))
            found.push_back(note && note->doubtful);
        return found;
    }

private slots:
    void init()
    {
        setEditorLines(editor, {"1 A", "2 B", "3 C", "typed"});
        // The notes go by position, one per line; the typed line has none.
        setReadingNotes(*editor.document(),
                        {reading("1 A", 0), reading("2 B", 1, true), reading("3 C", 1), std::nullopt});
    }

    // Undo brings back the lines with their readings, Redo the new ones with theirs.
    void oneUndoStepWithTheReadings()
    {
        std::vector<bool> undone;
        // Two lines from index 1 on give way to three, so four lines become five. The callback is
        // told true on Undo and false on Redo, and is not called for the replacement itself.
        replaceListingLines(editor, 1, 2, {reading("2 X", 1), reading("3 Y", 1, true), reading("4 Z", 1)},
                            [&undone](bool u) { undone.push_back(u); });
        QCOMPARE(editorLines(editor), (std::vector<std::string>{"1 A", "2 X", "3 Y", "4 Z", "typed"}));
        QCOMPARE(doubts(), (std::vector<bool>{false, false, true, false, false}));
        QVERIFY(undone.empty());

        editor.undo();
        QCOMPARE(editorLines(editor), (std::vector<std::string>{"1 A", "2 B", "3 C", "typed"}));
        QCOMPARE(doubts(), (std::vector<bool>{false, true, false, false}));
        QCOMPARE(readingNotes(*editor.document())[2]->text, std::string("3 C"));
        QVERIFY(!readingNotes(*editor.document())[3]);
        QCOMPARE(undone, std::vector<bool>{true});
        // A single Undo took back the whole replacement, and filling the editor in init() left no
        // step of its own.
        QVERIFY(!editor.document()->isUndoAvailable());

        editor.redo();
        QCOMPARE(editorLines(editor), (std::vector<std::string>{"1 A", "2 X", "3 Y", "4 Z", "typed"}));
        QCOMPARE(doubts(), (std::vector<bool>{false, false, true, false, false}));
        QCOMPARE(undone, (std::vector<bool>{true, false}));
    }

    void linesGoInWhereNoneStood_data()
    {
        QTest::addColumn<int>("first");
        QTest::addColumn<std::vector<std::string>>("lines");
        // With a count of 0 nothing is removed, and the new line goes in ahead of line "first"; 4
        // is the number of lines, so there it goes behind the last one.
        QTest::newRow("at the top") << 0 << std::vector<std::string>{"N", "1 A", "2 B", "3 C", "typed"};
        QTest::newRow("in the middle") << 2 << std::vector<std::string>{"1 A", "2 B", "N", "3 C", "typed"};
        QTest::newRow("at the end") << 4 << std::vector<std::string>{"1 A", "2 B", "3 C", "typed", "N"};
    }

    // The lines beside keep their readings.
    void linesGoInWhereNoneStood()
    {
        QFETCH(int, first);
        QFETCH(std::vector<std::string>, lines);
        // The callback may be left empty, and the Undo further down must work without it.
        replaceListingLines(editor, first, 0, {reading("N", 1)}, {});
        QCOMPARE(editorLines(editor), lines);
        const ReadingNotes notes = readingNotes(*editor.document());
        for (std::size_t k = 0; k < lines.size(); ++k)
            QCOMPARE(notes[k] ? notes[k]->text : std::string("typed"), lines[k]);
        editor.undo();
        QCOMPARE(editorLines(editor), (std::vector<std::string>{"1 A", "2 B", "3 C", "typed"}));
    }

    void intoAnEmptyEditor()
    {
        // A cleared editor still holds one empty block. The new lines have to take it over, or a
        // blank line would stay behind.
        editor.clear();
        replaceListingLines(editor, 0, 0, {reading("1 A", 0), reading("2 B", 0)}, {});
        QCOMPARE(editorLines(editor), (std::vector<std::string>{"1 A", "2 B"}));
    }
};

// The moc output included at the end serves both test classes, so it has to come after their
// definitions.
MOLTARA_QT_TEST(PageRegionTest)
MOLTARA_QT_TEST(ListingReplacementTest)

#include "shell_page_region_test.moc"
