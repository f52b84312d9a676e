#include "listing_editor.h"
#include "qt_test_main.h"
#include "shell_test_support.h"

#include <QAction>
#include <QKeySequence>
#include <QCheckBox>
#include <QFontDatabase>
#include <QFontInfo>
#include <QMenu>
#include <QMenuBar>
#include <QScreen>
#include <QStatusBar>
#include <QTest>
#include <QToolBar>

#include <algorithm>
#include <functional>
#include <utility>

class StartupTest : public QObject {
    Q_OBJECT

private:
    std::unique_ptr<TestWindow> t;


    // The item reached through the menus titled as path shows them, the
    // last the item's own label; null when there is none.
    QAction* menuItem(const QStringList& path) const
    {
        QList<QAction*> items = t->window.menuBar()->actions();
        for (qsizetype k = 0; k < path.size(); ++k) {
            const auto named = std::find_if(items.begin(), items.end(),
                                            [&](const QAction* a) { return shownLabel(a) == path[k]; });
            if (named == items.end())
                return nullptr;
            if (k + 1 == path.size())
                return *named;
            if (!(*named)->menu())
                return nullptr;
            items = (*named)->menu()->actions();
        }
        return nullptr;
    }

    // A label as shown: the & only underlines the letter after it, and the
    // shortcut hint stands apart after the tab.
    static QString shownLabel(const QAction* item) { return item->text().section(u'\t', 0, 0).remove(u'&'); }

    // The questions a command asks on a fresh window, each cancelled: a
    // file dialog, a message box or a prompt left with Escape.
    void cancelEach(const QStringList& questions)
    {
        for (const QString& question : questions) {
            if (question == "askOpenPath")
                t->dialogs.answerOpenPath("");
            else if (question == "askSavePath")
                t->dialogs.answerSavePath("");
            else if (question == "askText")
                t->dialogs.answerEscape();
            else
                t->dialogs.answerMessage(MessageAnswer::Ok);
        }
    }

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
        QVERIFY2((w.geometry().center() - screenCentre).manhattanLength() <= 1, "window not centred on the screen");
        QVERIFY(w.acceptDrops());
    }

    // Each row: an item as its menus show it, its key, the answers it needs
    // and what the user sees once it ran. Greyed at start, neither the item
    // nor the key does anything.
    void menuItemsAndKeysRunTheirCommands_data()
    {
        QTest::addColumn<QStringList>("path");
        QTest::addColumn<QKeySequence>("key");
        QTest::addColumn<QStringList>("questions"); // each asked in turn, and cancelled
        QTest::addColumn<QString>("first");         // the first question's title
        const auto row = [](const char* name, const QStringList& path, const char* key, const QStringList& questions,
                            const char* first) {
            QTest::newRow(name) << path << QKeySequence(key) << questions << QString(first);
        };
        const QStringList none;
        row("Open Text", {"Project", "Open Text"}, "Ctrl+O", {"askOpenPath"}, "Load text file");
        row("Save Text", {"Project", "Save", "Save Text"}, "Ctrl+Shift+S", {"askSavePath"}, "Save text file");
        row("Save BIN", {"Project", "Save", "Save BIN"}, "Ctrl+B", {"askSavePath", "askText"}, "Save BIN file");
        row("Quick Save Text", {"Project", "Quick Save Text"}, "Ctrl+S", {"askSavePath"}, "Save text file");
        row("Keyboard Shortcuts", {"Help", "Keyboard Shortcuts"}, "F1", {"messageBox"}, "Keyboard Shortcuts");
        row("About", {"Help", "About Moltara"}, "", {"messageBox"}, "About Moltara");
        // Greyed at start.
        row("Save TAP", {"Project", "Save", "Save TAP"}, "Ctrl+T", none, "");
        row("Save TZX", {"Project", "Save", "Save TZX"}, "Ctrl+Shift+T", none, "");
        row("Save WAV", {"Project", "Save", "Save WAV"}, "Ctrl+Shift+W", none, "");
        // Without a page these would do nothing even if offered: their keys show nothing.
        row("Read Region", {"Project", "Read Region"}, "", none, "");
        row("Add Pages", {"Project", "Add Pages..."}, "", none, "");
        row("Zoom Page In", {"View", "Zoom Page In"}, "", none, "");
        row("Zoom Page Out", {"View", "Zoom Page Out"}, "", none, "");
        row("Fit Page", {"View", "Fit Page to Width"}, "", none, "");
    }

    void menuItemsAndKeysRunTheirCommands()
    {
        QFETCH(QStringList, path);
        QFETCH(QKeySequence, key);
        QFETCH(QStringList, questions);
        QFETCH(QString, first);
        QAction* item = menuItem(path);
        QVERIFY2(item, qPrintable(path.join(" > ")));
        const bool offered = !questions.isEmpty();
        QCOMPARE(item->isEnabled(), offered);

        // What the user was asked first, every question answered in turn.
        const auto run = [&](const std::function<void()>& choose) {
            cancelEach(questions);
            choose();
            const std::vector<ScriptedDialogs::Call> calls = std::exchange(t->dialogs.calls, {});
            QVERIFY2(t->dialogs.allAnswered(), t->dialogs.problems().c_str());
            QCOMPARE(calls.empty() ? QString() : QString::fromStdString(calls.front().title), first);
        };
        if (offered)
            run([item] { item->trigger(); });
        if (!key.isEmpty()) {
            t->window.activateWindow();
            t->window.editor()->setFocus();
            QTRY_VERIFY(t->window.editor()->hasFocus());
            run([this, &key] { QTest::keySequence(t->window.editor(), key); });
        }
    }

    // The version the build was made as.
    void aboutNamesTheVersion()
    {
        t->dialogs.answerMessage(MessageAnswer::Ok);
        menuItem({"Help", "About Moltara"})->trigger();
        QCOMPARE(t->dialogs.calls.size(), std::size_t(1));
        QVERIFY(QString::fromStdString(t->dialogs.calls.front().text).startsWith("Moltara " MOLTARA_VERSION "\n"));
        t->dialogs.calls.clear();
    }

    void toolbarHasTwoImageButtonsWithTooltips()
    {
        QToolBar* bar = t->window.toolBar();
        const QList<QAction*> buttons = bar->actions();
        QCOMPARE(buttons.size(), 2);
        QCOMPARE(buttons[0]->toolTip(), QString("Open text"));
        QCOMPARE(buttons[1]->toolTip(), QString("Start autocheck"));
        // Not only named: each draws a picture at the bar's size.
        for (QAction* a : buttons) {
            QVERIFY(!a->icon().isNull());
            QVERIFY(!a->icon().pixmap(bar->iconSize()).isNull());
        }
        QCOMPARE(bar->toolButtonStyle(), Qt::ToolButtonIconOnly);
        QVERIFY(!bar->isMovable());
        QCOMPARE(bar->geometry().topLeft(), QPoint(0, 0));
    }

    // The menus in their order, and the first items of Project and of its
    // Save submenu in theirs, as they were before any item came after them.
    void menusAndTheirFirstItemsKeepTheirOrder()
    {
        const auto labels = [](const QList<QAction*>& items) {
            QStringList shown;
            for (const QAction* item : items)
                shown << (item->isSeparator() ? QString("-") : shownLabel(item));
            return shown;
        };
        QCOMPARE(labels(t->window.menuBar()->actions()), (QStringList{"Project", "Edit", "View", "Help"}));
        QAction* save = menuItem({"Project", "Save"});
        QVERIFY(save && save->menu());
        QCOMPARE(labels(menuItem({"Project"})->menu()->actions()).mid(0, 3),
                 (QStringList{"Open Text", "Save", "Start autocheck"}));
        QCOMPARE(labels(save->menu()->actions()).mid(0, 4),
                 (QStringList{"Save Text", "Save TAP", "Save TZX", "Save BIN"}));
        QCOMPARE(menuItem({"Project", "Open Text"})->text(), QString("Open Text\tCtrl+O"));
        QCOMPARE(menuItem({"Project", "Start autocheck"})->text(), QString("Start autocheck\tCtrl+A"));
    }

    // The toolbar's pictures stay out of the menus, which show words only.
    void menusShowNoIcons()
    {
        QList<QAction*> items = t->window.menuBar()->actions();
        QVERIFY(!items.isEmpty());
        while (!items.isEmpty()) {
            const QAction* a = items.takeFirst();
            QVERIFY2(!a->isIconVisibleInMenu() || a->icon().isNull(), qPrintable(a->text()));
            if (a->menu())
                items += a->menu()->actions();
        }
    }

    void statusBarAndEditorAreEmpty()
    {
        QCOMPARE(t->window.statusText(), QString());
        QVERIFY(t->window.statusBar()->isVisible());
        // The view counts no lines here although an empty Qt text document still holds one block,
        // so lineCount() cannot be swapped for the document's block count.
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
        // The box and the listing view are asked separately, since a box can look checked while
        // the view has not been told.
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
        QCOMPARE(p.color(QPalette::Base), QColor(Qt::white));
        QCOMPARE(p.color(QPalette::Text), QColor(Qt::black));
    }
};

MOLTARA_QT_TEST(StartupTest)
#include "shell_startup_test.moc"
