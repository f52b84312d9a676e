#pragma once

#include "dialogs.h"
#include "file_layer.h"
#include "listing_view.h"

#include <QMainWindow>

#include <array>
#include <vector>
#include <string>

class QAction;
class QCheckBox;
class QLabel;
class QMenu;
class QToolBar;
class ListingEditor;

// Command numbers: a command's menu item, toolbar button and shortcut all deliver its number.
enum Command { kOpenText = 0, kSaveText, kSaveTap, kSaveTzx, kSaveBin, kStartAutocheck, kCommandCount };

// What the running program remembers between events.
struct RunState {
    bool quit = false;
    bool textSaved = false; // a listing text file was opened, saved or loaded
    std::string textPath;
};

// The one window: menu, toolbar, listing editor, check boxes and status bar.
// It is the autocheck's view of the listing and runs the commands.
class MainWindow : public QMainWindow, public ListingView {
    Q_OBJECT
public:
    MainWindow(Dialogs& dialogs, FileLayer& files);

    void runCommand(int number);
    void handleCloseRequest();
    void handleDroppedFiles(const std::vector<std::string>& paths);
    bool hasUnsavedChanges() const;
    const RunState& runState() const { return state_; }

    QAction* commandAction(int number) const { return commands_[static_cast<std::size_t>(number)]; }
    void setCommandEnabled(int number, bool enabled);
    ListingEditor* editor() const { return editor_; }
    QToolBar* toolBar() const { return toolBar_; }
    QCheckBox* lineNumberBox() const { return lineNumberBox_; }
    QCheckBox* autocorrectBox() const { return autocorrectBox_; }
    QString statusText() const;

    int lineCount() override;
    std::string lineText(int i) override;
    bool lineNumberCheckOn() override;
    void clearMarks() override;
    void markRange(int i, int count, Colour colour) override;
    void setStatus(const std::string& text) override;
    void setImageCommandsEnabled(bool enabled) override;
    void showInfo(const std::string& caption, const std::string& text) override;
    void replaceLine(int i, const std::string& text) override;

protected:
    void closeEvent(QCloseEvent* event) override;
    void dragEnterEvent(QDragEnterEvent* event) override;
    void dropEvent(QDropEvent* event) override;

private:
    void createActions();
    void createMenus();
    void createToolBar();
    void createControls();
    void createStatusBar();
    void placeOnScreen();

    bool mayDiscardChanges();
    void openText();
    void saveText();
    void startAutocheck();
    void queueDrop(const QStringList& paths);

    Dialogs& dialogs_;
    FileLayer& files_;
    RunState state_;
    std::array<QAction*, kCommandCount> commands_{};
    QWidget* inner_ = nullptr;
    QToolBar* toolBar_ = nullptr;
    ListingEditor* editor_ = nullptr;
    QCheckBox* lineNumberBox_ = nullptr;
    QCheckBox* autocorrectBox_ = nullptr;
    QLabel* status_ = nullptr;
};
