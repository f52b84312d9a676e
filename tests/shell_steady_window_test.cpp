#include "bad_lines_panel.h"
#include "editor_lines.h"
#include "listing_editor.h"
#include "page_pane.h"
#include "page_session.h"
#include "qt_test_main.h"
#include "shell_test_support.h"

#include <QCheckBox>
#include <QPushButton>
#include <QScreen>
#include <QTest>
#include <QToolBar>

// Nothing in the window moves while the editor is hidden for a file, and the
// window goes back to its place when the page beside the listing goes; the
// page zooms from the keyboard.

namespace {

// One wide page of one line, read at once.
PagesRead aWidePage(const RecognitionRequest&, const std::atomic<bool>&, const RecognitionProgress&)
{
    PagesRead read;
    ShownPage page;
    page.image = QImage(1200, 1600, QImage::Format_Grayscale8);
    page.image.fill(Qt::white);
    page.lines = {{"1 3E0232FE5C21005C3600 639", QRect(100, 100, 900, 40), false, {}}};
    read.pages.push_back(page);
    return read;
}


} // namespace

class SteadyWindowTest : public QObject {
    Q_OBJECT

private:
    std::unique_ptr<TestWindow> t;
    QTemporaryDir dir;

    // Where every control but the editor stands, in the window.
    std::vector<QRect> otherControls() const
    {
        std::vector<QRect> places;
        QWidget* panel = t->window.findChild<BadLinesPanel*>();
        QList<QWidget*> controls = {t->window.toolBar(), t->window.lineNumberBox(), t->window.autocorrectBox(),
                                    t->window.loaderBox(), panel};
        for (QPushButton* button : panel->parentWidget()->findChildren<QPushButton*>(Qt::FindDirectChildrenOnly))
            controls << button;
        for (QWidget* control : controls)
            places.push_back(QRect(control->mapTo(&t->window, QPoint(0, 0)), control->size()));
        return places;
    }

    void recognise()
    {
        t->window.openListingFile("page.png");
        QTRY_VERIFY(!t->window.pageSession().isRecognising());
        QVERIFY(t->window.pageSession().pane()->isVisible());
    }

    void openText()
    {
        const std::string text = pathIn(dir, "game.txt");
        writeBytes(text, "1 3E0232FE5C21005C3600 639\r\n");
        t->dialogs.answerMessage(MessageAnswer::Yes); // the recognised lines are not saved
        t->dialogs.answerOpenPath(text);
        t->window.runCommand(Command::OpenText);
        QVERIFY(t->window.pageSession().pane()->isHidden());
    }

private slots:
    void init() { showTestWindow(t, aWidePage); }

    void cleanup() { closeTestWindow(t); }

    // The question or the error box stays open for as long as the user
    // likes; the window behind it is laid out meanwhile.
    void hidingTheEditorMovesNothingElse_data()
    {
        QTest::addColumn<bool>("saving");
        QTest::newRow("overwrite question") << true;
        QTest::newRow("load failure") << false;
    }

    void hidingTheEditorMovesNothingElse()
    {
        QFETCH(bool, saving);
        setEditorLines(*t->window.editor(), {"1 3E0232FE5C21005C3600 640"});
        t->window.runCommand(Command::CheckAll);
        const std::vector<QRect> before = otherControls();
        const QRect editorPlace = t->window.editor()->geometry();
        bool asked = false;
        const auto whileAsked = [&] {
            asked = true;
            QVERIFY(t->window.editor()->isHidden());
            QApplication::processEvents();
            QCOMPARE(otherControls(), before);
        };
        const std::string path = pathIn(dir, "there.txt");
        if (saving) {
            writeBytes(path, "1\r\n");
            t->dialogs.answerSavePath(path);
            t->dialogs.answerMessage(MessageAnswer::No, whileAsked);
            t->window.runCommand(Command::SaveText);
        } else {
            t->dialogs.answerMessage(MessageAnswer::Ok, whileAsked);
            t->window.openListingFile(pathIn(dir, "missing.txt"));
        }
        QVERIFY(asked);
        QVERIFY(t->window.editor()->isVisible());
        QCOMPARE(t->window.editor()->geometry(), editorPlace);
        QCOMPARE(otherControls(), before);
    }

    // The pane grows the window to the right, pushing it left on a small
    // screen; when the pane goes, a window the user left alone is back
    // where it stood, and one the user moved stays where they put it.
    void thePaneGoingPutsTheWindowBack_data()
    {
        QTest::addColumn<QPoint>("userMove");
        QTest::newRow("left alone") << QPoint();
        QTest::newRow("moved by the user") << QPoint(-20, 15);
    }

    void thePaneGoingPutsTheWindowBack()
    {
        QFETCH(QPoint, userMove);
        const QPoint start = t->window.pos();
        const QRect screen = t->window.screen()->availableGeometry();
        recognise();
        QVERIFY(t->window.width() > 630);
        const QPoint withPane = t->window.pos();
        QVERIFY2(withPane.x() < start.x(), "the screen is wide enough for the pane: nothing to put back");
        t->window.move(withPane + userMove);

        openText();
        QCOMPARE(t->window.size(), QSize(630, 442));
        QCOMPARE(t->window.pos(), userMove.isNull() ? start : withPane + userMove);
        if (userMove.isNull())
            QVERIFY((t->window.geometry().center() - screen.center()).manhattanLength() <= 1);
    }

    // Ctrl+Tab leaves the editor; Tab goes on through the check boxes to the
    // page and back.
    void tabReachesThePage()
    {
        recognise();
        t->window.activateWindow();
        t->window.editor()->setFocus();
        QTRY_VERIFY(t->window.editor()->hasFocus());
        QTest::keyClick(t->window.editor(), Qt::Key_Tab, Qt::ControlModifier);
        QList<QWidget*> round{QApplication::focusWidget()};
        while (round.size() < 10 && round.back() != t->window.editor()) {
            QTest::keyClick(round.back(), Qt::Key_Tab);
            round << QApplication::focusWidget();
        }
        PagePane* pane = t->window.pageSession().pane();
        QCOMPARE(round.size(), 5);
        QCOMPARE(round.mid(0, 3),
                 (QList<QWidget*>{t->window.lineNumberBox(), t->window.autocorrectBox(), t->window.loaderBox()}));
        QVERIFY(round[3] == pane || pane->isAncestorOf(round[3]));
        QCOMPARE(t->window.listingView().lineText(0), std::string("1 3E0232FE5C21005C3600 639"));
    }

    void thePageZoomsFromTheKeyboard()
    {
        recognise();
        PagePane& pane = *t->window.pageSession().pane();
        const double fitting = pane.scale();
        QTest::keyClick(t->window.editor(), Qt::Key_Equal, Qt::ControlModifier | Qt::AltModifier);
        QCOMPARE(pane.scale(), fitting * 1.25);
        QTest::keyClick(t->window.editor(), Qt::Key_Minus, Qt::ControlModifier | Qt::AltModifier);
        QTest::keyClick(t->window.editor(), Qt::Key_Minus, Qt::ControlModifier | Qt::AltModifier);
        QCOMPARE(pane.scale(), fitting / 1.25);
        QTest::keyClick(t->window.editor(), Qt::Key_0, Qt::ControlModifier | Qt::AltModifier);
        QCOMPARE(pane.scale(), fitting);
        QCOMPARE(t->window.editor()->font().pointSize(), 12); // the editor's zoom is its own
        QCOMPARE(t->window.editor()->toPlainText().size(), qsizetype(26));
    }
};

MOLTARA_QT_TEST(SteadyWindowTest)
#include "shell_steady_window_test.moc"
