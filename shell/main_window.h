#pragma once

#include "dialog_guard.h"
#include "file_layer.h"
#include "image_kind.h"
#include "listing_check.h"
#include "listing_view.h"
#include "recognition_controller.h"
#include "save_recorder.h"
#include "status_line.h"

#include <QKeySequence>

#include <functional>
#include <QMainWindow>

#include <array>
#include <memory>
#include <optional>
#include <string>
#include <vector>

class QAction;
class QBoxLayout;
class QCheckBox;
class QPushButton;
class QTimer;
class BadLinesPanel;
class QLabel;
class QToolBar;
class ListingEditor;
class PageSession;
class WindowListingView;

// Commands: a command's menu item, toolbar button and shortcut all deliver it.
enum class Command {
    OpenText,
    SaveText,
    SaveTap,
    SaveTzx,
    SaveBin,
    StartAutocheck,
    QuickSave,
    ZoomIn,
    ZoomOut,
    ZoomReset,
    SaveWav,
    TapeDetails,
    CheckAll,
    NextBadLine,
    PreviousBadLine,
    ApplySafeRepairs,
    ReadRegion,
    Undo,
    Redo,
    Cut,
    Copy,
    Paste,
    SelectAll,
    ZoomPageIn,
    ZoomPageOut,
    FitPage,
    KeyboardShortcuts,
    About,
    AddPages,
    ShowLookAlikes,
};

constexpr int kCommandCount = static_cast<int>(Command::ShowLookAlikes) + 1;

// What the running program remembers between events.
struct RunState {
    bool quit = false;
    bool textSaved = false; // a listing text file was opened, saved or loaded
    std::string textPath;
    // The file the editor's listing was last loaded from or saved to; Ctrl+S
    // writes there and the title names it. A dropped file that was not loaded
    // changes the text path only.
    std::string listingPath;
};

// The one window: menu, toolbar, listing editor, check boxes and status bar.
// It runs the commands; the autocheck sees it through listingView().
class MainWindow : public QMainWindow {
    Q_OBJECT
public:
    // job reads page images; without one, the ocr library does.
    MainWindow(Dialogs& dialogs, FileLayer& files, RecognitionJob job = {});
    ~MainWindow() override;

    // Runs the command's handler from the command table.
    void runCommand(Command command);
    void handleDroppedFiles(const std::vector<std::string>& paths);
    // Loads the listing text file named on the command line.
    void openListingFile(const std::string& path);
    // Several page images, read in this order as one listing.
    void openPageFiles(const std::vector<std::string>& paths);
    bool hasUnsavedChanges() const;
    const RunState& runState() const { return state_; }

    ListingView& listingView();
    QAction* commandAction(Command command) const { return commands_[static_cast<std::size_t>(command)]; }
    void setCommandEnabled(Command command, bool enabled);
    ListingEditor* editor() const { return editor_; }
    QToolBar* toolBar() const { return toolBar_; }
    QCheckBox* lineNumberBox() const { return lineNumberBox_; }
    QCheckBox* autocorrectBox() const { return autocorrectBox_; }
    QCheckBox* loaderBox() const { return loaderBox_; }
    QString statusText() const;
    PageSession& pageSession() const { return *pages_; }

protected:
    void closeEvent(QCloseEvent* event) override;
    void dragEnterEvent(QDragEnterEvent* event) override;
    void dropEvent(QDropEvent* event) override;

private:
    // One row of the command table: the menu text, the shortcuts and the handler.
    struct CommandRow {
        // The tab separates the label from the shortcut hint shown at the
        // right; without one, the menu shows the first shortcut there.
        const char* text;
        QList<QKeySequence> shortcuts;
        void (MainWindow::*run)();
    };
    static const std::array<CommandRow, kCommandCount> kCommandTable;
    // Offered only while a page is shown.
    static constexpr std::array kPageCommands = {Command::ReadRegion, Command::AddPages, Command::ZoomPageIn,
                                                 Command::ZoomPageOut, Command::FitPage};

    void createActions();
    void createMenus();
    void createToolBar();
    void createControls();
    void createStatusBar();
    void layOut();
    void placeOnScreen();
    void followEditor();
    void openFirstMenu();

    bool mayDiscardChanges();
    // Asks before a listing nobody saved is lost; true when the window may close.
    bool mayClose();
    bool loadListing(const std::string& path);
    void saveListing(const std::string& path, bool askBeforeOverwrite);
    void updateTitle();
    void openText();
    void saveText();
    void quickSave();
    void zoomIn();
    void zoomOut();
    void zoomReset();
    void checkAll();
    void nextBadLine();
    void previousBadLine();
    void goToBadLine(bool backwards);
    void goToLine(int index);
    void followCheckAll();
    BadLinesPanel& badLinesPanel();
    bool checkAllShown() const;
    std::vector<std::string> checkAllLines();
    ListingOptions checkAllOptions(FixMode fix, const std::vector<std::string>& lines) const;
    void applyRepair(int index, const QByteArray& text);
    void applySafeRepairs();
    // files names what the saved file holds, when more than its size says.
    void saveAndReport(const std::function<void()>& save, const std::function<QString()>& files = {});
    void saveTap();
    void saveTzx();
    void saveBin();
    void saveWav();
    void saveImage(ImageKind kind);
    void tapeDetails();
    void followSaveTap();
    void startAutocheck();
    void queueDrop(const QStringList& paths);
    void forgetNotesWithTheText();
    void createPageSession(RecognitionJob job);
    void readRegion();
    void addPages();
    bool mayReadAsPages(const std::vector<std::string>& paths);
    void recognisePages(const std::string& path);
    void recognisePdfPages(const std::string& path);
    void showPagePane(bool shown);
    void zoomPageIn();
    void zoomPageOut();
    void fitPage();
    void undo();
    void redo();
    void cut();
    void copy();
    void paste();
    void selectAll();
    void showShortcuts();
    void showAbout();
    void showLookAlikes();
    void showLine(int index);

    DialogGuard dialogs_; // every question the window asks, so that what arrives meanwhile waits
    SaveRecorder files_;
    RunState state_;
    std::array<QAction*, kCommandCount> commands_{};
    QWidget* inner_ = nullptr;
    QToolBar* toolBar_ = nullptr;
    ListingEditor* editor_ = nullptr;
    QCheckBox* lineNumberBox_ = nullptr;
    QCheckBox* autocorrectBox_ = nullptr;
    QCheckBox* loaderBox_ = nullptr;
    std::unique_ptr<StatusLine> status_;
    QBoxLayout* controlColumn_ = nullptr; // right of the editor: the check boxes, and the Check All panel once made
    BadLinesPanel* badLines_ = nullptr;   // made at the first Check All
    QPushButton* safeRepairsButton_ = nullptr;
    QTimer* recheck_ = nullptr;           // Check All again once typing pauses
    QBoxLayout* besideListing_ = nullptr; // the row that holds the listing and, right of it, the page pane
    std::unique_ptr<WindowListingView> view_;
    PageSession* pages_ = nullptr;
    // Where the window stood before the page pane grew it, and where it
    // stood once grown: unmoved since, it goes back when the pane goes.
    std::optional<QRect> placeBeforePane_;
    QPoint placeWithPane_;
};
