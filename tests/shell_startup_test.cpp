#include "listing_editor.h"
#include "qt_test_main.h"
#include "shell_test_support.h"

#include <QAction>
#include <QCheckBox>
#include <QFontDatabase>
#include <QFontInfo>
#include <QMenu>
#include <QMenuBar>
#include <QScreen>
#include <QStatusBar>
#include <QTest>
#include <QToolBar>

class StartupTest : public QObject {
    Q_OBJECT

private:
    std::unique_ptr<TestWindow> t;

    QMenu* menuAt(int index) const
    {
        const QList<QAction*> bar = t->window.menuBar()->actions();
        return bar.size() == 4 ? bar[index]->menu() : nullptr;
    }
    QMenu* projectMenu() const { return menuAt(0); }

    // A menu's title as shown: the & only underlines the letter after it.
    static QString shownTitle(const QMenu* menu) { return menu->title().remove(u'&'); }

private slots:
    void init() { showTestWindow(t); }

    void cleanup()
    {
        QVERIFY(t->dialogs.calls.empty());
        closeTestWindow(t);
    }

    void windowIsFixedCentredAndTitled()
    {
        MainWindow& w = t->window;
        QCOMPARE(w.windowTitle(), QString("Moltara " MOLTARA_VERSION));
        QVERIFY2(!w.windowIcon().pixmap(32, 32).isNull(), "the window icon did not load");
        QCOMPARE(w.size(), QSize(630, 442));
        QCOMPARE(w.minimumSize(), QSize(630, 442));
        QCOMPARE(w.maximumSize(), QSize(630, 442));
        QVERIFY(w.windowFlags() & Qt::WindowCloseButtonHint);
        QVERIFY(!(w.windowFlags() & Qt::WindowMinimizeButtonHint));
        QVERIFY(!(w.windowFlags() & Qt::WindowMaximizeButtonHint));
        const QPoint screenCentre = w.screen()->availableGeometry().center();
        QVERIFY2((w.geometry().center() - screenCentre).manhattanLength() <= 1,
                 "window not centred on the screen");
        QVERIFY(w.acceptDrops());
    }

    void projectMenuHoldsTheCommandsInOrder()
    {
        QMenu* project = projectMenu();
        QVERIFY(project);
        QCOMPARE(shownTitle(project), QString("Project"));

        const QList<QAction*> items = project->actions();
        QCOMPARE(items.size(), 10);
        QCOMPARE(items[0]->text(), QString("Open Text\tCtrl+O"));
        QVERIFY(items[1]->menu());
        QCOMPARE(shownTitle(items[1]->menu()), QString("Save"));
        QCOMPARE(items[2]->text(), QString("Start autocheck\tCtrl+A"));
        QCOMPARE(items[3]->text(), QString("Quick Save Text\tCtrl+S"));
        QCOMPARE(items[4]->text(), QString("Check All\tCtrl+L"));
        QCOMPARE(items[5]->text(), QString("Next Bad Line\tF8"));
        QCOMPARE(items[6]->text(), QString("Previous Bad Line\tShift+F8"));
        QCOMPARE(items[7]->text(), QString("Apply Safe Repairs"));
        QCOMPARE(items[8]->text(), QString("Read Region\tCtrl+R"));
        QCOMPARE(items[9]->text(), QString("Add Pages..."));

        const QList<QAction*> saves = items[1]->menu()->actions();
        QStringList texts;
        for (QAction* a : saves)
            texts << a->text();
        QCOMPARE(texts, QStringList({"Save Text", "Save TAP", "Save TZX", "Save BIN", "Save WAV", "Tape Details..."}));

        for (QAction* a : items + saves) {
            QVERIFY(!a->isSeparator());
            QVERIFY2(!a->isIconVisibleInMenu() || a->icon().isNull(), qPrintable(a->text()));
        }
    }

    // The editor's zoom, the look-alikes' tint, then the page's zoom.
    void viewMenuHoldsTheZoomCommands()
    {
        QMenu* view = menuAt(2);
        QVERIFY(view);
        QCOMPARE(shownTitle(view), QString("View"));
        QStringList texts;
        for (QAction* a : view->actions())
            texts << a->text();
        QCOMPARE(texts, QStringList({"Zoom In\tCtrl++", "Zoom Out\tCtrl+-", "Normal Size\tCtrl+0", "",
                                     "Show Look-alikes", "", "Zoom Page In", "Zoom Page Out",
                                     "Fit Page to Width"}));
    }

    void editAndHelpMenusStandBesideTheOthers()
    {
        QStringList titles;
        for (int k = 0; k < 4; ++k)
            titles << (menuAt(k) ? shownTitle(menuAt(k)) : QString());
        QCOMPARE(titles, QStringList({"Project", "Edit", "View", "Help"}));
        QStringList edit, help;
        for (QAction* a : menuAt(1)->actions())
            edit << a->text();
        for (QAction* a : menuAt(3)->actions())
            help << a->text();
        QCOMPARE(edit, QStringList({"Undo", "Redo", "Cut", "Copy", "Paste", "Select All"}));
        QCOMPARE(help, QStringList({"Keyboard Shortcuts", "About Moltara"}));
    }

    // Read Region waits for a page to read.
    void onlySaveTapSaveTzxAndReadRegionAreGreyed()
    {
        const QList<QAction*> items = projectMenu()->actions();
        const QList<QAction*> saves = items[1]->menu()->actions();
        QVERIFY(items[0]->isEnabled());
        QVERIFY(items[2]->isEnabled());
        QVERIFY(saves[0]->isEnabled());
        QVERIFY(!saves[1]->isEnabled());
        QVERIFY(!saves[2]->isEnabled());
        QVERIFY(saves[3]->isEnabled());
        QVERIFY2(!saves[4]->isEnabled(), "Save WAV follows Save TAP");
        QVERIFY(saves[5]->isEnabled());
        QVERIFY(!items[8]->isEnabled());
        QVERIFY2(!items[9]->isEnabled(), "Add Pages waits for a page");
        for (Command page : {Command::ZoomPageIn, Command::ZoomPageOut, Command::FitPage})
            QVERIFY2(!t->window.commandAction(page)->isEnabled(), "page zoom without a page");
    }

    void everyProjectCommandHasItsShortcut()
    {
        const QList<QAction*> items = projectMenu()->actions();
        QCOMPARE(items[0]->shortcut(), QKeySequence("Ctrl+O"));
        QCOMPARE(items[2]->shortcut(), QKeySequence("Ctrl+A"));
        QCOMPARE(items[3]->shortcut(), QKeySequence("Ctrl+S"));
        QCOMPARE(items[4]->shortcut(), QKeySequence("Ctrl+L"));
        QCOMPARE(items[5]->shortcut(), QKeySequence("F8"));
        QCOMPARE(items[6]->shortcut(), QKeySequence("Shift+F8"));
        QCOMPARE(items[8]->shortcut(), QKeySequence("Ctrl+R"));
        const QStringList saves = {"Ctrl+Shift+S", "Ctrl+T", "Ctrl+Shift+T", "Ctrl+B", "Ctrl+Shift+W", "Ctrl+D"};
        const QList<QAction*> saveItems = items[1]->menu()->actions();
        QCOMPARE(saveItems.size(), saves.size());
        for (int k = 0; k < saves.size(); ++k)
            QCOMPARE(saveItems[k]->shortcut(), QKeySequence(saves[k]));
        QCOMPARE(items[7]->shortcut(), QKeySequence("Ctrl+Shift+R"));
    }

    void toolbarHasTwoImageButtonsWithTooltips()
    {
        QToolBar* bar = t->window.toolBar();
        const QList<QAction*> buttons = bar->actions();
        QCOMPARE(buttons.size(), 2);
        QCOMPARE(buttons[0]->toolTip(), QString("Open text"));
        QCOMPARE(buttons[1]->toolTip(), QString("Start autocheck"));
        for (QAction* a : buttons)
            QVERIFY(!a->icon().isNull());
        QCOMPARE(bar->toolButtonStyle(), Qt::ToolButtonIconOnly);
        QVERIFY(!bar->isMovable());
        QCOMPARE(bar->geometry().topLeft(), QPoint(0, 0));
    }

    void statusBarAndEditorAreEmpty()
    {
        QCOMPARE(t->window.statusText(), QString());
        QVERIFY(t->window.statusBar()->isVisible());
        QCOMPARE(t->window.listingView().lineCount(), 0);
        QVERIFY(t->window.editor()->document()->isEmpty());
    }

    void controlsStandWhereTheInnerAreaPutsThem()
    {
        MainWindow& w = t->window;
        QCOMPARE(w.centralWidget()->geometry().top(), w.menuBar()->geometry().bottom() + 1);
        const auto inInnerArea = [&w](const QWidget* control) {
            return QRect(control->mapTo(w.centralWidget(), QPoint(0, 0)), control->size());
        };
        QCOMPARE(inInnerArea(w.editor()), QRect(0, 24, 400, 380));
        // Nothing in the status bar, shown or hidden, may push it over the editor.
        QVERIFY(w.editor()->mapTo(&w, QPoint(0, w.editor()->height())).y() <= w.statusBar()->geometry().top());
        const std::pair<QCheckBox*, int> boxes[] = {{w.lineNumberBox(), 24}, {w.autocorrectBox(), 48}};
        for (const auto& [box, y] : boxes) {
            QCOMPARE(inInnerArea(box).topLeft(), QPoint(410, y));
            QCOMPARE(box->height(), 19);
            QVERIFY(box->width() >= 120);
            QVERIFY2(box->width() >= box->sizeHint().width(), "label cut off");
            QVERIFY(box->geometry().right() < w.width());
        }
    }

    void lineNumberCheckStartsOnAndAutocorrectOff()
    {
        QCOMPARE(t->window.lineNumberBox()->text(), QString("Line number by one"));
        QVERIFY(t->window.lineNumberBox()->isChecked());
        QVERIFY(t->window.listingView().lineNumberCheckOn());
        QCOMPARE(t->window.autocorrectBox()->text(), QString("Autocorrect characters"));
        QVERIFY(!t->window.autocorrectBox()->isChecked());
    }

    void editorIsAFixedPitchUnwrappedListingEditor()
    {
        ListingEditor* e = t->window.editor();
        const QFontInfo font(e->font());
        QVERIFY2(font.fixedPitch(), qPrintable(font.family()));
        // The package brings DejaVu Sans Mono, whose 0 and O, 1, l and I differ.
        if (QFontDatabase::families().contains("DejaVu Sans Mono"))
            QCOMPARE(font.family(), QString("DejaVu Sans Mono"));
        QCOMPARE(font.pointSize(), 12);
        QCOMPARE(e->lineWrapMode(), QPlainTextEdit::NoWrap);
        QCOMPARE(e->verticalScrollBarPolicy(), Qt::ScrollBarAlwaysOn);
        QCOMPARE(e->horizontalScrollBarPolicy(), Qt::ScrollBarAlwaysOn);
        QCOMPARE(e->frameShadow(), QFrame::Sunken);
        QVERIFY(!e->tabChangesFocus());
        QVERIFY(!e->isReadOnly());
        const QPalette p = e->palette();
        QCOMPARE(p.color(QPalette::Inactive, QPalette::Highlight), p.color(QPalette::Active, QPalette::Highlight));
        QCOMPARE(p.color(QPalette::Inactive, QPalette::HighlightedText),
                 p.color(QPalette::Active, QPalette::HighlightedText));
        QCOMPARE(p.color(QPalette::Base), QColor(Qt::white));
        QCOMPARE(p.color(QPalette::Text), QColor(Qt::black));
    }
};

MOLTARA_QT_TEST(StartupTest)
#include "shell_startup_test.moc"
