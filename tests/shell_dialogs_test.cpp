/*
 * Runs the real Qt dialogs without a user and checks how they turn byte strings into widgets and
 * answers. A call such as askText blocks until its dialog closes, so whenModal comes first: it
 * queues an action, the call opens the dialog and waits in an event loop, and that loop runs the
 * action, which reads the widgets and closes the dialog. What the action saw is kept in locals of
 * the test and compared once the call has returned. Prompt and message box texts are Windows-1252
 * bytes outside and Unicode in the widgets. The parsing helpers and TextPrompt are also checked on
 * their own, with nothing waiting.
 */
#include "file_dialog_text.h"
#include "qt_dialogs.h"
#include "qt_test_main.h"
#include "text_prompt.h"

#include <QApplication>
#include <QDialogButtonBox>
#include <QDir>
#include <QFileDialog>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

#include <functional>

class DialogsTest : public QObject {
    Q_OBJECT

private:
    // Shared by the tests of this object, so the folder used last carries over from one to the
    // next. A test that depends on that folder makes its own QtDialogs.
    QtDialogs dialogs;
    // Set by whenModal from inside the dialog's event loop and checked in cleanup, after the
    // blocking call has returned.
    bool leftOpen = false;

    // Runs act on the modal dialog once it is open. A dialog that act does
    // not close is closed here, so no test waits, and fails the test.
    void whenModal(std::function<void(QDialog*)> act)
    {
        // A zero timer fires when control next reaches an event loop, here the dialog's own. The
        // action is captured by copy because whenModal has long returned by then.
        QTimer::singleShot(0, this, [this, act] {
            auto* dialog = qobject_cast<QDialog*>(QApplication::activeModalWidget());
            // With no modal dialog the action is dropped without a failure here. The test has to
            // notice from the values the action would have filled in.
            if (!dialog)
                return;
            act(dialog);
            // accept, reject and a button press hide the dialog at once, so one still visible was
            // not answered. Closing it with -1, which is neither Accepted nor Rejected, lets the
            // blocked call return.
            if (dialog->isVisible()) {
                leftOpen = true;
                dialog->done(-1);
            }
        });
    }

private slots:
    void init() { leftOpen = false; }
    // Qt Test runs this after each data row too, so a dialog left open fails the row that left it.
    void cleanup() { QVERIFY(!leftOpen); }

    void defaultFileTextGivesFolderAndName_data()
    {
        QTest::addColumn<QByteArray>("defaultFile");
        QTest::addColumn<QByteArray>("folder");
        QTest::addColumn<QByteArray>("name");
        QTest::newRow("first image path")
            << QByteArray("c:\\C:\\Code_File.tap") << QByteArray("C:") << QByteArray("Code_File.tap");
        // The leading "c:\" is dropped and the rest split at its last separator:
        // "D:\tapes\game.tap" gives "D:\tapes" and "game.tap".
        QTest::newRow("windows folders") << QByteArray("c:\\D:\\tapes\\game.tap") << QByteArray("D:\\tapes")
                                         << QByteArray("game.tap");
        QTest::newRow("unix path") << QByteArray("c:\\/home/u/game.txt") << QByteArray("/home/u")
                                   << QByteArray("game.txt");
        QTest::newRow("capital C") << QByteArray("C:\\/home/u/game.txt") << QByteArray("/home/u")
                                   << QByteArray("game.txt");
        // The root keeps its slash, since cutting "/x.txt" at the separator would otherwise leave
        // no folder.
        QTest::newRow("root folder") << QByteArray("c:\\/x.txt") << QByteArray("/") << QByteArray("x.txt");
        QTest::newRow("nothing after c:") << QByteArray("c:\\") << QByteArray() << QByteArray();
        QTest::newRow("name alone") << QByteArray("c:\\name") << QByteArray() << QByteArray("name");
        QTest::newRow("folder alone") << QByteArray("c:\\/tmp/") << QByteArray("/tmp") << QByteArray();
        // From here on, a name holding a colon, a question mark, a control character or a quote is
        // dropped whole, while its folder is kept. A byte above 0x7F is no reason to drop it.
        QTest::newRow("colon in name") << QByteArray("c:\\/tmp/a:b.txt") << QByteArray("/tmp") << QByteArray();
        QTest::newRow("question mark") << QByteArray("c:\\/tmp/a?b") << QByteArray("/tmp") << QByteArray();
        QTest::newRow("control character") << QByteArray("c:\\/tmp/a\tb") << QByteArray("/tmp") << QByteArray();
        QTest::newRow("quote") << QByteArray("c:\\/tmp/a\"b") << QByteArray("/tmp") << QByteArray();
        QTest::newRow("8-bit name") << QByteArray("c:\\/tmp/\xa3.txt") << QByteArray("/tmp") << QByteArray("\xa3.txt");
    }

    void defaultFileTextGivesFolderAndName()
    {
        QFETCH(QByteArray, defaultFile);
        QFETCH(QByteArray, folder);
        QFETCH(QByteArray, name);
        // Folder and name are compared as bytes, so the 0xA3 of the 8-bit row is not decoded on
        // the way.
        const DialogStart start = dialogStart(defaultFile.toStdString());
        QCOMPARE(QByteArray::fromStdString(start.folder), folder);
        QCOMPARE(QByteArray::fromStdString(start.name), name);
    }

    void filterTextBecomesAQtFilter()
    {
        QCOMPARE(qtFilter("Text files | *.txt"), QString("Text files (*.txt)"));
        QCOMPARE(qtFilter("TAP files | *.tap"), QString("TAP files (*.tap)"));
        // Fields alternate between label and patterns. Spaces around the bar go, semicolons
        // between patterns become spaces, and the pairs are joined by ";;", which is how
        // QFileDialog separates filters.
        QCOMPARE(qtFilter("Tapes|*.tap;*.tzx|All|*"), QString("Tapes (*.tap *.tzx);;All (*)"));
    }

    void promptHoldsTheDefaultWithTheCaretAtItsEnd()
    {
        TextPrompt prompt(nullptr, "Start adress", "Please enter start adress", "24576");
        QCOMPARE(prompt.windowTitle(), QString("Start adress"));
        QCOMPARE(prompt.field()->text(), QString("24576"));
        // Five is the length of "24576". With the caret there and nothing selected, typing adds to
        // the default instead of replacing it.
        QCOMPARE(prompt.field()->cursorPosition(), 5);
        QVERIFY(!prompt.field()->hasSelectedText());
        // Qt adds its usual title bar buttons unless CustomizeWindowHint is set, so the missing
        // close button needs both flags to be right.
        QVERIFY(!(prompt.windowFlags() & Qt::WindowCloseButtonHint));
        QVERIFY(prompt.windowFlags() & Qt::CustomizeWindowHint);
        const QList<QLabel*> labels = prompt.findChildren<QLabel*>();
        QCOMPARE(labels.size(), 1);
        QCOMPARE(labels.front()->text(), QString("Please enter start adress"));
        const QList<QPushButton*> buttons = prompt.findChildren<QPushButton*>();
        QCOMPARE(buttons.size(), 1);
        QCOMPARE(prompt.findChild<QDialogButtonBox*>()->standardButton(buttons.front()), QDialogButtonBox::Ok);
    }

    // Enter on an emptied field answers the empty text; only Escape answers nothing.
    void promptAnswersTheFieldOrNothing_data()
    {
        QTest::addColumn<bool>("empty");
        QTest::addColumn<int>("key");
        QTest::addColumn<bool>("answered");
        QTest::addColumn<QByteArray>("answer");
        // The typed 1 lands after the default, which turns "24576" into "245761". The Escape row
        // types it as well and still expects no answer.
        QTest::newRow("Enter") << false << int(Qt::Key_Return) << true << QByteArray("245761");
        QTest::newRow("Enter, empty field") << true << int(Qt::Key_Return) << true << QByteArray();
        QTest::newRow("Escape") << false << int(Qt::Key_Escape) << false << QByteArray();
        QTest::newRow("Escape, empty field") << true << int(Qt::Key_Escape) << false << QByteArray();
    }

    void promptAnswersTheFieldOrNothing()
    {
        QFETCH(bool, empty);
        QFETCH(int, key);
        QFETCH(bool, answered);
        QFETCH(QByteArray, answer);
        whenModal([empty, key](QDialog* d) {
            QLineEdit* field = d->findChild<QLineEdit*>();
            if (empty)
                field->clear();
            else
                QTest::keyClick(field, Qt::Key_1);
            QTest::keyClick(field, Qt::Key(key));
        });
        const std::optional<std::string> got = dialogs.askText("Start adress", "Please enter start adress", "24576");
        // Whether there was an answer is checked apart from its text, because value_or makes an
        // empty answer and no answer look the same.
        QCOMPARE(got.has_value(), answered);
        QCOMPARE(QByteArray::fromStdString(got.value_or("")), answer);
    }

    void promptKeepsEightBitText()
    {
        QString shown;
        whenModal([&shown](QDialog* d) {
            shown = d->findChild<QLineEdit*>()->text();
            d->accept();
        });
        // The bytes 0xA3 and 0x80 are the pound and euro signs in Windows-1252. They must show as
        // those characters and come back as the same two bytes, not as UTF-8.
        QCOMPARE(dialogs.askText("Name", "Please enter In-TAP file name", "\xa3\x80x"),
                 std::optional<std::string>("\xa3\x80x"));
        QCOMPARE(shown, QString::fromUtf8("\u00a3\u20acx"));
    }

    // A name the code page cannot hold is said, as moltara-check says it.
    void promptSaysWhatTheNameLoses()
    {
        QString warning;
        whenModal([this, &warning](QDialog* d) {
            // Queued before accept, this inner action finds no loop to run in until the prompt has
            // closed and the warning box has opened, so the active modal widget is then the box.
            // Queued later, it would come too late, as askText is blocked by the box.
            whenModal([&warning](QDialog* box) {
                warning = qobject_cast<QMessageBox*>(box)->text();
                box->accept();
            });
            d->findChild<QLineEdit*>()->setText(QString::fromUtf8("\u0436\u0451\u043B\u0442\u044B\u0439"));
            d->accept();
        });
        QCOMPARE(dialogs.askText("Name", "Please enter In-TAP file name", "HexBlock"),
                 std::optional<std::string>("??????"));
        QCOMPARE(warning, QString("Name: 6 characters cannot be written in Windows-1252 and become ?"));
    }

    void messageBoxShowsIconButtonsAndDefault_data()
    {
        // Enum values travel as ints and are cast back in the test, so the columns need no
        // metatypes of their own.
        QTest::addColumn<int>("icon");
        QTest::addColumn<int>("buttons");
        QTest::addColumn<bool>("pressNo");
        QTest::addColumn<int>("answer");
        const int yesNo = int(MessageButtons::YesNo);
        const int defaultNo = int(MessageButtons::YesNoDefaultNo);
        QTest::newRow("question, Enter") << int(MessageIcon::Question) << yesNo << false << int(MessageAnswer::Yes);
        QTest::newRow("question, No") << int(MessageIcon::Question) << yesNo << true << int(MessageAnswer::No);
        QTest::newRow("warning") << int(MessageIcon::Warning) << yesNo << false << int(MessageAnswer::Yes);
        // The same Enter that means Yes in the row above means No here, which shows that the
        // default button has moved.
        QTest::newRow("warning, default No, Enter")
            << int(MessageIcon::Warning) << defaultNo << false << int(MessageAnswer::No);
        QTest::newRow("information") << int(MessageIcon::Information) << int(MessageButtons::Ok) << false
                                     << int(MessageAnswer::Ok);
    }

    void messageBoxShowsIconButtonsAndDefault()
    {
        QFETCH(int, icon);
        QFETCH(int, buttons);
        QFETCH(bool, pressNo);
        // YesNo and YesNoDefaultNo show the same two buttons, so both count as yesNo here and
        // differ just in what Enter answers.
        const bool yesNo = MessageButtons(buttons) != MessageButtons::Ok;
        QFETCH(int, answer);
        QMessageBox::Icon shownIcon = QMessageBox::NoIcon;
        QMessageBox::StandardButtons shownButtons;
        QString title;
        QString text;
        whenModal([&](QDialog* d) {
            auto* box = qobject_cast<QMessageBox*>(d);
            shownIcon = box->icon();
            shownButtons = box->standardButtons();
            title = box->windowTitle();
            text = box->text();
            if (pressNo)
                box->button(QMessageBox::No)->click();
            else
                QTest::keyClick(box, Qt::Key_Return);
        });
        const MessageAnswer got = dialogs.messageBox("File exists\xa3", "Overwrite existing file?", MessageIcon(icon),
                                                     MessageButtons(buttons));
        QCOMPARE(int(got), answer);
        // Indexed by the value of MessageIcon, so the order must follow that enum: 0 is
        // Information, 1 Question and 2 Warning. A value inserted there has to be inserted here
        // too.
        const QMessageBox::Icon expectedIcon[] = {QMessageBox::Information, QMessageBox::Question,
                                                  QMessageBox::Warning};
        QCOMPARE(shownIcon, expectedIcon[icon]);
        QCOMPARE(shownButtons,
                 yesNo ? QMessageBox::Yes | QMessageBox::No : QMessageBox::StandardButtons(QMessageBox::Ok));
        QCOMPARE(title, QString::fromUtf8("File exists\u00a3"));
        QCOMPARE(text, QString("Overwrite existing file?"));
    }

    void saveDialogStartsInTheFolderWithTheName()
    {
        QTemporaryDir dir;
        // The temporary path may run through a symbolic link, so both sides are compared in
        // canonical form.
        const QString folder = QDir(dir.path()).canonicalPath();
        QString shownFolder;
        QStringList filters;
        bool noOverwriteQuestion = false;
        // Starts as a text no dialog would give, so the empty suffix expected below proves that
        // the action ran and read it.
        QString suffix = "unset";
        whenModal([&](QDialog* d) {
            auto* dialog = qobject_cast<QFileDialog*>(d);
            shownFolder = dialog->directory().canonicalPath();
            filters = dialog->nameFilters();
            noOverwriteQuestion = dialog->testOption(QFileDialog::DontConfirmOverwrite);
            suffix = dialog->defaultSuffix();
            // Called through the QDialog pointer, because QFileDialog overrides accept as a
            // protected member.
            d->accept();
        });
        const std::string got = dialogs.askSavePath("Save TAP file", "c:\\" + (folder + "/game").toStdString(),
                                                    "TAP files | *.tap");
        QCOMPARE(shownFolder, folder);
        QCOMPARE(filters, QStringList{"TAP files (*.tap)"});
        QVERIFY(noOverwriteQuestion);
        QCOMPARE(suffix, QString());
        // The name comes back as "game", without ".tap": neither the filter nor a default suffix
        // adds an extension.
        QCOMPARE(QString::fromStdString(got), folder + "/game");
    }

    void missingStartFolderFallsBackToTheCurrentFolder()
    {
        // A fresh object hides the shared one, which may remember a folder from an earlier test
        // and would start there instead of in the current folder.
        QtDialogs dialogs;
        QString shownFolder;
        QStringList selected;
        whenModal([&](QDialog* d) {
            auto* dialog = qobject_cast<QFileDialog*>(d);
            shownFolder = dialog->directory().canonicalPath();
            selected = dialog->selectedFiles();
            dialog->reject();
        });
        const std::string got = dialogs.askSavePath("Save TAP file", "c:\\C:\\Code_File.tap", "TAP files | *.tap");
        // A rejected dialog answers the empty path. The suggested name is still filled in, though
        // its folder was not found.
        QCOMPARE(got, std::string());
        QCOMPARE(shownFolder, QDir::current().canonicalPath());
        QCOMPARE(selected.size(), 1);
        QCOMPARE(QFileInfo(selected.front()).fileName(), QString("Code_File.tap"));
    }

    // Open Text's "c:\" and the first image path name no folder here.
    void withoutAStartFolderTheFolderUsedLastComesFirst()
    {
        QtDialogs fresh;
        QTemporaryDir dir;
        const QString folder = QDir(dir.path()).canonicalPath();
        // Accepting is what makes the folder the one used last. It is set through the open dialog
        // and then expected in the save dialog, so the two share it.
        whenModal([](QDialog* d) { d->accept(); });
        fresh.askOpenPath("Load text file", "c:\\" + (folder + "/game.txt").toStdString(), "Text files | *.txt");
        // Both rounds are rejected, and the second still starts in the same folder, so a cancelled
        // dialog does not make it forgotten.
        for (const char* defaultFile : {"c:\\", "c:\\C:\\Code_File.tap"}) {
            QString shownFolder;
            whenModal([&shownFolder](QDialog* d) {
                shownFolder = qobject_cast<QFileDialog*>(d)->directory().canonicalPath();
                d->reject();
            });
            QCOMPARE(fresh.askSavePath("Save", defaultFile, "Text files | *.txt"), std::string());
            QCOMPARE(shownFolder, folder);
        }
    }

    void openDialogAcceptsANameThatDoesNotExist()
    {
        QTemporaryDir dir;
        const QString folder = QDir(dir.path()).canonicalPath();
        whenModal([](QDialog* d) { d->accept(); });
        // The file new.txt is not created at any point. Its path is handed back as it stands, and
        // finding out that it is missing is left to the caller.
        const std::string got = dialogs.askOpenPath("Load text file", "c:\\" + (folder + "/new.txt").toStdString(),
                                                    "Text files | *.txt");
        QCOMPARE(QString::fromStdString(got), folder + "/new.txt");
    }
};

// The test class is defined in a .cpp, so the code moc generates for it is included below, after
// the definition it needs.
MOLTARA_QT_TEST(DialogsTest)
#include "shell_dialogs_test.moc"
