#pragma once

#include "recognition_controller.h"

#include <QObject>
#include <QString>

#include <functional>
#include <optional>
#include <string>
#include <vector>

class Dialogs;
struct LineOrigin;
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
    // Add Pages: the files shown and these after them, read again as one
    // listing. Lines changed since they were recognised are asked about first.
    void addPages(const std::vector<std::string>& paths);
    // A recognised listing is shown, to which pages may be added.
    bool hasPages() const { return !shownPaths_.empty(); }
    void cancel();
    // Reads again only the region of a page shown (counted among the pages
    // shown, in its image's pixels): the listing lines found there replace
    // the page's lines in the editor, as one step for Undo, and its boxes in
    // the pane. Typing on the page's lines is asked about first.
    void readRegion(int page, const QRect& region);
    // Read Region: the next drag on the page shown chooses the region.
    void chooseRegion();
    // Another listing replaced the recognised one: the page goes away.
    void forgetPages();

    // A result that waits at the gate is still being recognised.
    void setResultGate(ResultGate gate) { controller_.setResultGate(std::move(gate)); }
    bool isRecognising() const { return controller_.isRunning(); }
    PagePane* pane() const { return pane_; }
    RecognitionProgressBar* progressBar() const { return progress_; }

signals:
    // The window makes room for the page pane, or gives it back.
    void paneShown(bool shown);
    void status(const QString& text);
    // What was read into the editor, true of the listing until it changes.
    void note(const QString& text);
    // The editor holds the lines recognised from these page images.
    void listingRecognised();

private:
    void finish(const PagesRead& result);
    void finishRegion(int page, const PagesRead& result);
    void showRegionRead(const PagesRead& pages);
    std::vector<LineOrigin> lineOrigins() const;
    QString pageName(int page) const;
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
    ChosenPages chosen_;
    QString textAtStart_;
    QString textRecognised_;              // the editor's text as the last recognition left it
    PagesRead shown_;                     // the pages shown, with the lines they gave
    std::vector<std::string> shownPaths_; // the files they came from
    ChosenPages shownChosen_;             // and the pages chosen of each
    std::optional<int> regionPage_;       // the run under way reads a region of this page
    int generation_ = 0;                  // counts the recognitions, so that an old Undo leaves a new page alone
};
