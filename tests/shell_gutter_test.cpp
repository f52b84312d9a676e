#include "bad_lines_panel.h"
#include "editor_lines.h"
#include "listing_editor.h"
#include "look_alike_highlighter.h"
#include "qt_test_main.h"
#include "shell_test_support.h"

#include <QAction>
#include <QMenu>
#include <QMenuBar>
#include <QSignalSpy>
#include <QTest>
#include <QTextBlock>
#include <QTextLayout>

#include <set>

namespace {

// Line 1 holds six look-alikes (O, l, O, O, O, O), line 2 none; line 3 has a
// bad checksum.
const std::vector<std::string> kListing = {
    "1 3EO232FE5C2lOO5C36OO 639",
    "2 0000000000000000FF01 256",
    "3 0000000000000000FF01 257",
};
const std::set<int> kLookAlikes = {4, 13, 14, 15, 20, 21};

// The tint of the character at offset in line i as laid out; invalid where there is none.
QColor tintAt(const QPlainTextEdit& editor, int i, int offset)
{
    const QTextBlock block = editor.document()->findBlockByNumber(i);
    for (const QTextLayout::FormatRange& range : block.layout()->formats()) {
        const bool covers = offset >= range.start && offset < range.start + range.length;
        if (covers && range.format.hasProperty(QTextFormat::BackgroundBrush)) {
            // Underlined too, which shows through the selection.
            const bool underlined = range.format.underlineStyle() == QTextCharFormat::SingleUnderline
                && range.format.underlineColor() == lookAlikeUnderline();
            return underlined ? range.format.background().color() : QColor(Qt::magenta);
        }
    }
    return {};
}

// True when no character of the document itself carries a background or an underline.
bool documentFormatsPlain(const QTextDocument& document)
{
    for (QTextBlock block = document.begin(); block.isValid(); block = block.next()) {
        for (QTextBlock::iterator it = block.begin(); !it.atEnd(); ++it) {
            const QTextCharFormat format = it.fragment().charFormat();
            if (format.hasProperty(QTextFormat::BackgroundBrush) || format.hasProperty(QTextFormat::TextUnderlineStyle))
                return false;
        }
    }
    return true;
}

QAction* viewItem(const MainWindow& window, const QString& text)
{
    for (QAction* title : window.menuBar()->actions()) {
        if (title->menu() && title->menu()->title() == "&View") {
            for (QAction* item : title->menu()->actions()) {
                if (item->text() == text)
                    return item;
            }
        }
    }
    return nullptr;
}

} // namespace

class GutterTest : public QObject {
    Q_OBJECT

private:
    std::unique_ptr<TestWindow> t;

    ListingEditor* editor() const { return t->window.editor(); }

    void verifyTint(bool shown)
    {
        const std::string first = kListing[0];
        for (int offset = 0; offset < static_cast<int>(first.size()); ++offset) {
            const bool tinted = shown && kLookAlikes.count(offset) > 0;
            QCOMPARE(tintAt(*editor(), 0, offset), tinted ? lookAlikeTint() : QColor());
        }
        for (int offset = 0; offset < static_cast<int>(kListing[1].size()); ++offset)
            QCOMPARE(tintAt(*editor(), 1, offset), QColor());
    }

    // The gutter as drawn, and the middle of line i's row in it.
    QImage gutterImage() const { return editor()->gutter()->grab().toImage(); }
    int rowMiddle(int i) const
    {
        return editor()->cursorRect(QTextCursor(editor()->document()->findBlockByNumber(i))).center().y();
    }
    QColor markIn(const QImage& image, int i) const
    {
        return image.pixelColor(editor()->markColumnWidth() / 2, rowMiddle(i));
    }
    bool markedInImage(const QImage& image, int i) const { return markIn(image, i) == badLineMarkColour(); }

    // Pixels of the row around middle, right of the mark, that are not the gutter's ground.
    int inkInNumbers(const QImage& image, int middle) const
    {
        const QColor ground = image.pixelColor(image.width() - 1, middle - 8);
        int ink = 0;
        for (int x = editor()->markColumnWidth(); x < image.width(); ++x) {
            for (int y = middle - 5; y <= middle + 5; ++y)
                ink += image.pixelColor(x, y) != ground ? 1 : 0;
        }
        return ink;
    }

private slots:
    void init()
    {
        showTestWindow(t);
        setEditorLines(*editor(), kListing);
    }

    void cleanup() { closeTestWindow(t); }

    void lookAlikesAreTintedAndDigitsAreNot() { verifyTint(true); }

    // The menu item switches the tint off and on; the text, its undo
    // history and the Check All panel take no notice.
    void theViewMenuSwitchesTheTint()
    {
        QAction* item = viewItem(t->window, "Show Look-alikes");
        QVERIFY(item);
        QVERIFY(item->isCheckable());
        QVERIFY(item->isChecked());
        t->window.runCommand(Command::CheckAll);
        const int undoSteps = editor()->document()->availableUndoSteps();
        QSignalSpy changed(editor()->document(), &QTextDocument::contentsChanged);

        item->trigger();
        QVERIFY(!item->isChecked());
        verifyTint(false);
        item->trigger();
        QVERIFY(item->isChecked());
        verifyTint(true);

        QCOMPARE(changed.count(), 0);
        QCOMPARE(editor()->document()->availableUndoSteps(), undoSteps);
        QVERIFY(!editor()->document()->isModified());
        QVERIFY(t->window.findChild<BadLinesPanel*>()->isEnabled());
    }

    // Typed text never takes the tint into the document, and Undo takes
    // back the typing alone.
    void undoAfterTypingIsNotAffected()
    {
        QTextCursor cursor(editor()->document()->findBlockByNumber(0));
        cursor.setPosition(cursor.position() + 5);
        editor()->setTextCursor(cursor);
        editor()->setFocus();
        QTest::keyClicks(editor(), "OQ");
        QCOMPARE(editorLineText(*editor(), 0), "1 3EOOQ232FE5C2lOO5C36OO 639");
        QVERIFY(documentFormatsPlain(*editor()->document()));
        QCOMPARE(tintAt(*editor(), 0, 5), lookAlikeTint());
        QCOMPARE(tintAt(*editor(), 0, 6), lookAlikeTint());
        QCOMPARE(tintAt(*editor(), 0, 7), QColor());

        QTest::keyClick(editor(), Qt::Key_Z, Qt::ControlModifier);
        QCOMPARE(editorLineText(*editor(), 0), kListing[0]);
        QVERIFY(documentFormatsPlain(*editor()->document()));
        verifyTint(true);
    }

    // The gutter takes its room inside the editor, which keeps its size,
    // and grows with the number of the last line.
    void theGutterNumbersTheLines()
    {
        QCOMPARE(editor()->size(), QSize(400, 380));
        QWidget* gutter = editor()->gutter();
        QVERIFY(gutter->isVisible());
        QCOMPARE(gutter->geometry().right() + 1, editor()->viewport()->geometry().left());

        const QImage image = gutterImage();
        const int thirdRow = rowMiddle(2);
        for (int i = 0; i < 3; ++i)
            QVERIFY2(inkInNumbers(image, rowMiddle(i)) > 0, qPrintable(QString::number(i)));
        setEditorLines(*editor(), {kListing[0]});
        QCOMPARE(inkInNumbers(gutterImage(), thirdRow), 0); // no line there now

        std::vector<std::string> lines(9, kListing[1]);
        setEditorLines(*editor(), lines);
        const int nine = gutter->width();
        lines.resize(10, kListing[1]);
        setEditorLines(*editor(), lines);
        const int ten = gutter->width();
        lines.resize(1000, kListing[1]);
        setEditorLines(*editor(), lines);
        QVERIFY(nine < ten);
        QVERIFY(ten < gutter->width());
        QCOMPARE(gutter->geometry().right() + 1, editor()->viewport()->geometry().left());
        QCOMPARE(editor()->size(), QSize(400, 380));
    }

    // A line Check All lists is marked; put right and checked again, it is not.
    // The recheck after a pause in typing, tested with the panel, runs the same.
    void aBadLineIsMarkedUntilCheckAllPassesIt()
    {
        QVERIFY(!markedInImage(gutterImage(), 2));
        t->window.runCommand(Command::CheckAll);
        QCOMPARE(editor()->markedLines(), std::vector<int>{2});
        QImage image = gutterImage();
        QVERIFY(markedInImage(image, 2));
        QVERIFY(!markedInImage(image, 0));
        QVERIFY(!markedInImage(image, 1));

        // Greyed, as the panel is, until the check has run again.
        repairEditorLine(*editor(), 2, "3 0000000000000000FF01 256");
        QCOMPARE(markIn(gutterImage(), 2), staleMarkColour());
        t->window.runCommand(Command::CheckAll);
        QVERIFY(editor()->markedLines().empty());
        QVERIFY(!markedInImage(gutterImage(), 2));
    }
};

MOLTARA_QT_TEST(GutterTest)
#include "shell_gutter_test.moc"
