#include "bad_lines_panel.h"
#include "editor_lines.h"
#include "listing_editor.h"
#include "qt_test_main.h"
#include "shell_test_support.h"

#include <QAction>
#include <QCheckBox>
#include <QPushButton>
#include <QTest>
#include <QTextBlock>
#include <QWindow>

namespace {

// Lines 2, 4 and 5 are bad: checksum, length, line number.
const std::vector<std::string> kListing = {
    "1 3E0232FE5C21005C3600 639", "2 3E0232FE5C21005C3600 640", "3 0000000000000000FF01 256",
    "4 3E0232FE5C21005C36 639",   "7 0000000000000000FF01 256", "6 0000000000000000FF01 256",
};

const QStringList kMessages = {
    "Bad Data or checksum in line 2 (is:639, should be: 640)",
    "Wrong Hex length in line 4",
    "*** Wrong line number in line 5 ***",
};


} // namespace

class CheckAllTest : public QObject {
    Q_OBJECT

private:
    std::unique_ptr<TestWindow> t;

    BadLinesPanel* panel() const { return t->window.findChild<BadLinesPanel*>(); }
    bool panelShown() const { return panel() && panel()->isVisible(); }
    int cursorLine() const { return t->window.editor()->textCursor().blockNumber(); }
    void press(QKeyCombination key) { QTest::keyClick(t->window.editor(), key.key(), key.keyboardModifiers()); }

    QStringList entries() const
    {
        QStringList texts;
        for (int row = 0; row < panel()->topLevelItemCount(); ++row)
            texts << panel()->topLevelItem(row)->text(0);
        return texts;
    }

    std::string line(int i) const { return editorLineText(*t->window.editor(), i); }
    QTextDocument* document() const { return t->window.editor()->document(); }

    // The repair rows under the bad line's row, by their texts.
    QStringList repairsOf(int row) const
    {
        QStringList texts;
        const QTreeWidgetItem* bad = panel()->topLevelItem(row);
        for (int k = 0; k < bad->childCount(); ++k)
            texts << bad->child(k)->text(0);
        return texts;
    }

    // The scroll comes first, because visualItemRect() gives viewport coordinates as they are now,
    // and the click has to land inside the visible part.
    void clickRow(QTreeWidgetItem* item)
    {
        panel()->scrollToItem(item);
        QTest::mouseClick(panel()->viewport(), Qt::LeftButton, {}, panel()->visualItemRect(item).center());
    }

    QPushButton* safeRepairsButton() const
    {
        for (QPushButton* button : t->window.findChildren<QPushButton*>()) {
            if (button->text() == "Apply Safe Repairs")
                return button;
        }
        return nullptr;
    }

private slots:
    void init()
    {
        showTestWindow(t);
        setEditorLines(*t->window.editor(), kListing);
    }

    void cleanup() { closeTestWindow(t); }

    void panelIsHiddenUntilCheckAll()
    {
        QVERIFY(!panelShown());
        QVERIFY(!safeRepairsButton() || safeRepairsButton()->isHidden());
        press(Qt::CTRL | Qt::Key_L);
        QVERIFY(panel()->isVisible());
        QCOMPARE(entries(), kMessages);
        QVERIFY(t->window.statusText().isEmpty());
        QVERIFY(!t->window.editor()->document()->isModified());
    }

    void f8AndShiftF8MoveBetweenBadLines()
    {
        press(Qt::Key_F8); // runs the check when the panel has not been filled
        QCOMPARE(cursorLine(), 1);
        press(Qt::Key_F8);
        QCOMPARE(cursorLine(), 3);
        press(Qt::Key_F8);
        QCOMPARE(cursorLine(), 4);
        // On the last bad line F8 stays put instead of starting over at the top.
        press(Qt::Key_F8);
        QCOMPARE(cursorLine(), 4);
        press(Qt::SHIFT | Qt::Key_F8);
        QCOMPARE(cursorLine(), 3);
        press(Qt::SHIFT | Qt::Key_F8);
        QCOMPARE(cursorLine(), 1);
        QCOMPARE(panel()->currentItem()->text(0), kMessages[0]);
    }

    // The shortcuts belong to the window, not to the editor.
    void f8WorksFromThePanelAndTheCheckBoxes()
    {
        press(Qt::CTRL | Qt::Key_L);
        QCheckBox* box = t->window.findChild<QCheckBox*>();
        QVERIFY(box);
        // The casts give the braced list a single element type. Each round starts again from the
        // first line, so the expected stops are the same for both widgets.
        for (QWidget* from : {static_cast<QWidget*>(panel()), static_cast<QWidget*>(box)}) {
            t->window.editor()->setTextCursor(QTextCursor(document()->firstBlock()));
            from->setFocus();
            QTest::keyClick(from, Qt::Key_F8);
            QCOMPARE(cursorLine(), 1);
            QTest::keyClick(from, Qt::Key_F8);
            QCOMPARE(cursorLine(), 3);
            QTest::keyClick(from, Qt::Key_F8, Qt::ShiftModifier);
            QCOMPARE(cursorLine(), 1);
        }
    }

    void enterOnAnEntryJumpsToItsLine()
    {
        t->window.runCommand(Command::CheckAll);
        panel()->setFocus();
        panel()->setCurrentItem(panel()->topLevelItem(1));
        QTest::keyClick(panel(), Qt::Key_Return);
        QCOMPARE(cursorLine(), 3);
        QVERIFY(t->window.editor()->hasFocus());
    }

    void aDoubleClickOnAnEntryJumpsToItsLine()
    {
        t->window.runCommand(Command::CheckAll);
        const QRect row = panel()->visualItemRect(panel()->topLevelItem(2));
        QTest::mouseDClick(t->window.windowHandle(), Qt::LeftButton, {},
                           panel()->viewport()->mapTo(&t->window, row.center()));
        QCOMPARE(cursorLine(), 4);
        QCOMPARE(entries(), kMessages);
    }

    // After an edit no entry may point at the wrong line: the panel is greyed
    // until the check has run again after a pause in typing.
    void editsGreyThePanelUntilItIsCheckedAgain()
    {
        t->window.runCommand(Command::CheckAll);
        QTextCursor top(t->window.editor()->document());
        t->window.editor()->setTextCursor(top);
        press(Qt::Key_Return); // every line moves one down
        QVERIFY(!panel()->isEnabled());
        QTRY_VERIFY(panel()->isEnabled());
        // The empty first line puts every line one place late: one entry says
        // so, and the lines' own faults follow.
        QCOMPARE(entries(),
                 QStringList({"A line too many up to line 1: the lines from it on stand one place late",
                              "Wrong Hex length in line 1", "Bad Data or checksum in line 3 (is:639, should be: 640)",
                              "Wrong Hex length in line 5", "*** Wrong line number in line 6 ***"}));

        t->window.editor()->undo();
        press(Qt::Key_F8); // at once, without waiting for the pause
        QCOMPARE(entries(), kMessages);
    }

    void aGoodListingSaysSo()
    {
        setEditorLines(*t->window.editor(), {kListing[0]});
        t->window.runCommand(Command::CheckAll);
        QCOMPARE(entries(), QStringList{"No bad lines"});
        const int before = cursorLine();
        press(Qt::Key_F8);
        QCOMPARE(cursorLine(), before);
    }

    // A line left out: one entry at the gap, not one for every line after it.
    void aMissingLineIsOneEntry()
    {
        setEditorLines(*t->window.editor(),
                       {kListing[0], "3 0000000000000000FF01 256", "4 0000000000000000FF01 256",
                        "5 0000000000000000FF01 256"});
        t->window.runCommand(Command::CheckAll);
        QCOMPARE(entries(), QStringList{"Line 2 missing: the lines after it stand one place early"});
        press(Qt::Key_F8);
        QCOMPARE(cursorLine(), 1);
    }

    void eachBadLineOffersItsRepairs()
    {
        setEditorLines(*t->window.editor(), kMisread);
        t->window.runCommand(Command::CheckAll);
        QCOMPARE(entries(),
                 QStringList({"1 wrong char(s) in line 2", "Bad Data or checksum in line 3 (is:118, should be: 121)",
                              "1 wrong char(s) in line 4"}));
        QCOMPARE(repairsOf(0), QStringList{QString::fromStdString(kRepaired2)});
        QCOMPARE(repairsOf(1).size(), 2);
        QCOMPARE(repairsOf(2), QStringList{QString::fromStdString(kRepaired4)});
        QVERIFY(panel()->topLevelItem(0)->child(0)->font(0).bold()); // sure
        QVERIFY(!panel()->topLevelItem(1)->child(0)->font(0).bold());
        QVERIFY(safeRepairsButton() && safeRepairsButton()->isVisible() && safeRepairsButton()->isEnabled());
    }

    // A click puts the repair in place of its line as one undo step, and the
    // panel is checked again at once.
    void aClickedRepairIsOneUndoStep()
    {
        setEditorLines(*t->window.editor(), kMisread);
        t->window.runCommand(Command::CheckAll);
        clickRow(panel()->topLevelItem(0)->child(0));
        QTRY_COMPARE(line(1), kRepaired2);
        QVERIFY(panel()->isEnabled());
        QCOMPARE(entries().size(), 2);
        QCOMPARE(entries().back(), QString("1 wrong char(s) in line 4"));
        QCOMPARE(line(2), kMisread[2]);
        QCOMPARE(cursorLine(), 1);

        t->window.editor()->undo();
        QCOMPARE(line(1), kMisread[1]);
        QVERIFY2(!document()->isUndoAvailable(), "the repair took more than one undo step");
        QVERIFY(!document()->isModified());
        QTRY_COMPARE(entries().size(), 3); // checked again after the pause
    }

    // The rows move once the first click's repair is in; the second click of
    // the double-click lands on line 4's repair and must leave it alone.
    void aDoubleClickedRepairIsTakenOnce()
    {
        setEditorLines(*t->window.editor(), {kMisread[0], kMisread[1], "3 3E0232FE5C21005C3600 639", kMisread[3]});
        t->window.runCommand(Command::CheckAll);
        QCOMPARE(entries().size(), 2);
        QTreeWidgetItem* repair = panel()->topLevelItem(0)->child(0);
        const QPoint at = panel()->viewport()->mapTo(&t->window, panel()->visualItemRect(repair).center());
        QWindow* window = t->window.windowHandle();
        QTest::mousePress(window, Qt::LeftButton, {}, at);
        QTest::mouseRelease(window, Qt::LeftButton, {}, at);
        QTRY_COMPARE(line(1), kRepaired2);
        QCOMPARE(panel()->itemAt(panel()->viewport()->mapFrom(&t->window, at)), panel()->topLevelItem(0)->child(0));
        QTest::lastMouseTimestamp -= QTest::mouseDoubleClickInterval; // the second click follows at once
        QTest::mousePress(window, Qt::LeftButton, {}, at);
        QTest::mouseRelease(window, Qt::LeftButton, {}, at);
        QTest::qWait(50);
        QCOMPARE(line(3), kMisread[3]);
        QCOMPARE(entries(), QStringList{"1 wrong char(s) in line 4"});
    }

    void enterOnARepairPutsItIn()
    {
        setEditorLines(*t->window.editor(), kMisread);
        t->window.runCommand(Command::CheckAll);
        panel()->setFocus();
        panel()->setCurrentItem(panel()->topLevelItem(2)->child(0));
        QTest::keyClick(panel(), Qt::Key_Return);
        QTRY_COMPARE(line(3), kRepaired4);
        QCOMPARE(line(1), kMisread[1]);
        QCOMPARE(entries().size(), 2);

        // The keyboard goes on from the row of the bad line after the repaired one.
        panel()->setCurrentItem(panel()->topLevelItem(0)->child(0));
        QTest::keyClick(panel(), Qt::Key_Return);
        QTRY_COMPARE(line(1), kRepaired2);
        QCOMPARE(panel()->currentItem(), panel()->topLevelItem(0));
        QCOMPARE(panel()->currentItem()->text(0), QString("Bad Data or checksum in line 3 (is:118, should be: 121)"));
    }

    // Only the sure repairs, each its own undo step; the status bar counts them.
    void applySafeRepairsTakesTheSureOnes()
    {
        setEditorLines(*t->window.editor(), kMisread);
        t->window.runCommand(Command::ApplySafeRepairs);
        QCOMPARE(line(1), kRepaired2);
        QCOMPARE(line(2), kMisread[2]);
        QCOMPARE(line(3), kRepaired4);
        QCOMPARE(t->window.statusText(), QString("Applied 2 safe repairs"));
        QVERIFY(panel()->isVisible() && panel()->isEnabled());
        QCOMPARE(entries().size(), 1);
        QVERIFY(!safeRepairsButton()->isEnabled());

        t->window.runCommand(Command::ApplySafeRepairs);
        QCOMPARE(t->window.statusText(), QString("No safe repair found"));
        QCOMPARE(line(2), kMisread[2]);

        t->window.editor()->undo();
        QCOMPARE(line(3), kMisread[3]);
        QCOMPARE(line(1), kRepaired2);
        t->window.editor()->undo();
        QCOMPARE(line(1), kMisread[1]);
        QVERIFY(!document()->isUndoAvailable());
    }

    void theButtonAppliesSafeRepairs()
    {
        setEditorLines(*t->window.editor(), {kMisread[0], kMisread[1]});
        t->window.runCommand(Command::CheckAll);
        QTest::mouseClick(safeRepairsButton(), Qt::LeftButton);
        QCOMPARE(line(1), kRepaired2);
        QCOMPARE(t->window.statusText(), QString("Applied 1 safe repair"));
        QCOMPARE(entries(), QStringList{"No bad lines"});
    }

    // Check All reads the lines as the autocheck does with the same boxes,
    // and a shown panel follows the boxes at once.
    void theCheckBoxesCheckAgain()
    {
        setEditorLines(*t->window.editor(), {"1 3E0232FE5C2i005C3600 639", "3 0000000000000000FF01 256"});
        t->window.autocorrectBox()->setChecked(false);
        t->window.lineNumberBox()->setChecked(true);
        t->window.runCommand(Command::CheckAll);
        QCOMPARE(entries(), QStringList({"1 wrong char(s) in line 1", "*** Wrong line number in line 2 ***"}));

        t->window.autocorrectBox()->setChecked(true);
        QCOMPARE(entries(), QStringList{"*** Wrong line number in line 2 ***"});
        QCOMPARE(line(0), "1 3E0232FE5C2i005C3600 639"); // the autocheck alone rewrites a line
        t->window.lineNumberBox()->setChecked(false);
        QCOMPARE(entries(), QStringList{"No bad lines"});
        t->window.autocorrectBox()->setChecked(false);
        QCOMPARE(entries(), QStringList{"1 wrong char(s) in line 1"});
    }

    void theBoxesLeaveAHiddenPanelHidden()
    {
        t->window.autocorrectBox()->setChecked(true);
        t->window.lineNumberBox()->setChecked(false);
        setEditorLines(*t->window.editor(), {"1 3E0232FE5C21005C3600 640"});
        QVERIFY(!panelShown());
        QVERIFY(!panel() || panel()->topLevelItemCount() == 0);
    }

    // Made at the first Check All, the panel stands under the check boxes,
    // then the button, 5 pixels apart, down to the editor's bottom edge: the
    // button covers no row of the list, and the boxes stay put.
    void thePanelStandsUnderTheCheckBoxes()
    {
        QCheckBox* loader = t->window.loaderBox();
        const QRect boxBefore = loader->geometry();
        press(Qt::CTRL | Qt::Key_L);
        QVERIFY(panelShown());
        QCOMPARE(loader->geometry(), boxBefore);
        const QRect list = panel()->geometry();
        const QRect button = safeRepairsButton()->geometry();
        QCOMPARE(list.topLeft(), QPoint(boxBefore.left(), boxBefore.bottom() + 1 + 5));
        QCOMPARE(list.width(), 210);
        QCOMPARE(button.topLeft(), QPoint(list.left(), list.bottom() + 1 + 5));
        QCOMPARE(button.bottom(), t->window.editor()->geometry().bottom());
    }
};

MOLTARA_QT_TEST(CheckAllTest)
#include "shell_check_all_test.moc"
