#pragma once

#include "recognition_controller.h"

#include <QObject>
#include <QString>

#include <functional>
#include <string>
#include <vector>

class Dialogs;
class PagePane;
class QPlainTextEdit;
class RecognitionProgressBar;

// What the window does with page images: recognition on a worker with
// progress in the status bar, the recognised lines into the editor once all
// pages are read, and the page beside the editor with the cursor's line
// outlined. A cancel or a failure leaves the editor as it was.
class PageSession : public QObject {
    Q_OBJECT
public:
    // mayDiscard asks before typing not yet saved is replaced.
    PageSession(QPlainTextEdit& editor, QWidget& paneParent, Dialogs& dialogs, std::function<bool()> mayDiscard,
                RecognitionJob job, QObject* parent = nullptr);

    // The window has asked about unsaved changes already; typing done while
    // the pages are read is asked about again before it is replaced.
    // Of each path only the pages chosen are read, or all when none are.
    void recognise(const std::vector<std::string>& paths, const ChosenPages& pages = {});
    void cancel();
    // Another listing replaced the recognised one: the page goes away.
    void forgetPages();

    bool isRecognising() const { return controller_.isRunning(); }
    PagePane* pane() const { return pane_; }
    RecognitionProgressBar* progressBar() const { return progress_; }

signals:
    // The window makes room for the page pane, or gives it back.
    void paneShown(bool shown);
    void status(const QString& text);
    // The editor holds the lines recognised from these page images.
    void listingRecognised();

private:
    void finish(const PagesRead& result);
    void fail(const QString& message);
    void stopped();
    void followCursor();
    void goToLine(int line);

    QPlainTextEdit& editor_;
    Dialogs& dialogs_;
    std::function<bool()> mayDiscard_;
    RecognitionController controller_;
    PagePane* pane_ = nullptr;
    RecognitionProgressBar* progress_ = nullptr;
    std::vector<std::string> paths_;
    QString textAtStart_;
};
