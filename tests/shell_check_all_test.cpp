#include "bad_lines_panel.h"
#include "editor_lines.h"
#include "listing_editor.h"
#include "shell_test_support.h"

#include <QAction>
#include <QTest>
#include <QTextBlock>

namespace {

// Lines 2, 4 and 5 are bad: checksum, length, line number.
const std::vector<std::string> kListing = {
    "1 3E0232FE5C21005C3600 639",
    "2 3E0232FE5C21005C3600 640",
    "3 0000000000000000FF01 256",
    "4 3E0232FE5C21005C36 639",
    "7 0000000000000000FF01 256",
    "6 0000000000000000FF01 256",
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
    int cursorLine() const { return t->window.editor()->textCursor().blockNumber(); }
    void press(QKeyCombination key) { QTest::keyClick(t->window.editor(), key.key(), key.keyboardModifiers()); }

    QStringList entries() const
    {
        QStringList texts;
        for (int row = 0; row < panel()->topLevelItemCount(); ++row)
            texts << panel()->topLevelItem(row)->text(0);
        return texts;
    }

private slots:
    void init()
    {
        t = std::make_unique<TestWindow>();
        t->window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&t->window));
        setEditorLines(*t->window.editor(), kListing);
    }

    void cleanup()
    {
        QVERIFY2(t->dialogs.allAnswered(), t->dialogs.problems().c_str());
        t.reset();
    }

    void panelIsHiddenUntilCheckAll()
    {
        QVERIFY(panel());
        QVERIFY(panel()->isHidden());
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
        press(Qt::Key_F8);
        QCOMPARE(cursorLine(), 4);
        press(Qt::SHIFT | Qt::Key_F8);
        QCOMPARE(cursorLine(), 3);
        press(Qt::SHIFT | Qt::Key_F8);
        QCOMPARE(cursorLine(), 1);
        QCOMPARE(panel()->currentItem()->text(0), kMessages[0]);
    }

    void enterOnAnEntryJumpsToItsLine()
    {
        t->window.runCommand(kCheckAll);
        panel()->setFocus();
        panel()->setCurrentItem(panel()->topLevelItem(1));
        QTest::keyClick(panel(), Qt::Key_Return);
        QCOMPARE(cursorLine(), 3);
        QVERIFY(t->window.editor()->hasFocus());
    }

    // After an edit no entry may point at the wrong line: the panel is greyed
    // until the check has run again after a pause in typing.
    void editsGreyThePanelUntilItIsCheckedAgain()
    {
        t->window.runCommand(kCheckAll);
        QTextCursor top(t->window.editor()->document());
        t->window.editor()->setTextCursor(top);
        press(Qt::Key_Return); // every line moves one down
        QVERIFY(!panel()->isEnabled());
        QTRY_VERIFY(panel()->isEnabled());
        QCOMPARE(entries().size(), 7); // the empty first line, and every line numbered wrong from there
        QCOMPARE(entries().front(), QString("*** Wrong line number in line 1 ***"));

        t->window.editor()->undo();
        press(Qt::Key_F8); // at once, without waiting for the pause
        QCOMPARE(entries(), kMessages);
    }

    void aGoodListingSaysSo()
    {
        setEditorLines(*t->window.editor(), {kListing[0]});
        t->window.runCommand(kCheckAll);
        QCOMPARE(entries(), QStringList{"No bad lines"});
        const int before = cursorLine();
        press(Qt::Key_F8);
        QCOMPARE(cursorLine(), before);
    }
};

QTEST_MAIN(CheckAllTest)
#include "shell_check_all_test.moc"
