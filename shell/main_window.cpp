#include "main_window.h"

#include "listing_editor.h"

#include <QAction>
#include <QCheckBox>
#include <QIcon>
#include <QGuiApplication>
#include <QLabel>
#include <QMenuBar>
#include <QScreen>
#include <QStatusBar>
#include <QStyle>
#include <QToolBar>

#include <algorithm>

namespace {

constexpr QSize kInnerSize(630, 442);

struct CommandItem {
    const char* text;
    QKeySequence shortcut;
};

// In menu texts the tab separates the label from the shortcut hint shown at the right.
const std::array<CommandItem, kCommandCount> kCommandItems = {{
    {"Open Text\tCtrl+O", QKeySequence(Qt::CTRL | Qt::Key_O)},
    {"Save Text", {}},
    {"Save TAP", {}},
    {"Save TZX", {}},
    {"Save BIN", {}},
    {"Start autocheck\tCtrl+A", QKeySequence(Qt::CTRL | Qt::Key_A)},
}};

// 120 pixels hold the labels in the small Windows dialog font; where the
// desktop font is larger, a box grows to the right until its label shows whole.
void placeCheckBox(QCheckBox* box, int y)
{
    box->setGeometry(410, y, std::max(120, box->sizeHint().width()), 19);
}

} // namespace

MainWindow::MainWindow(Dialogs& dialogs, FileLayer& files)
    : QMainWindow(nullptr, Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint
                               | Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint)
    , dialogs_(dialogs)
    , files_(files)
{
    setWindowTitle("Moltara " MOLTARA_VERSION);
    setWindowIcon(QIcon(":/icons/moltara.svg"));
    setFixedSize(kInnerSize);
    placeOnScreen();
    createActions();
    createMenus();
    inner_ = new QWidget(this);
    setCentralWidget(inner_);
    createToolBar();
    createStatusBar();
    createControls();
    setAcceptDrops(true);
    setCommandEnabled(kSaveTap, false);
    setCommandEnabled(kSaveTzx, false);
}

void MainWindow::placeOnScreen()
{
    const QScreen* screen = QGuiApplication::primaryScreen();
    if (!screen)
        return;
    QRect inner(QPoint(0, 0), kInnerSize);
    inner.moveCenter(screen->availableGeometry().center());
    setGeometry(inner);
}

void MainWindow::createActions()
{
    for (int number = 0; number < kCommandCount; ++number) {
        const CommandItem& item = kCommandItems[static_cast<std::size_t>(number)];
        QAction* action = new QAction(item.text, this);
        action->setShortcut(item.shortcut);
        action->setShortcutContext(Qt::WindowShortcut);
        action->setIconVisibleInMenu(false);
        connect(action, &QAction::triggered, this, [this, number] { runCommand(number); });
        addAction(action);
        commands_[static_cast<std::size_t>(number)] = action;
    }
    commandAction(kOpenText)->setIcon(
        QIcon::fromTheme("document-open", style()->standardIcon(QStyle::SP_DialogOpenButton)));
    commandAction(kOpenText)->setToolTip("Open text");
    commandAction(kStartAutocheck)->setIcon(
        QIcon::fromTheme("edit-redo", style()->standardIcon(QStyle::SP_BrowserReload)));
    commandAction(kStartAutocheck)->setToolTip("Start autocheck");
}

void MainWindow::createMenus()
{
    QMenu* project = menuBar()->addMenu("Project");
    project->addAction(commandAction(kOpenText));
    QMenu* save = project->addMenu("Save");
    for (int number : {kSaveText, kSaveTap, kSaveTzx, kSaveBin})
        save->addAction(commandAction(number));
    project->addAction(commandAction(kStartAutocheck));
}

// The toolbar lies over the top of the inner area, so the editor and the
// check boxes keep their places whatever height the toolbar has.
void MainWindow::createToolBar()
{
    toolBar_ = new QToolBar(inner_);
    toolBar_->setMovable(false);
    toolBar_->setFloatable(false);
    toolBar_->setIconSize(QSize(16, 16));
    toolBar_->setToolButtonStyle(Qt::ToolButtonIconOnly);
    toolBar_->addAction(commandAction(kOpenText));
    toolBar_->addAction(commandAction(kStartAutocheck));
    toolBar_->setGeometry(0, 0, kInnerSize.width(), 24);
}

void MainWindow::createStatusBar()
{
    status_ = new QLabel(this);
    statusBar()->addWidget(status_, 1);
    statusBar()->setSizeGripEnabled(false);
}

void MainWindow::createControls()
{
    editor_ = new ListingEditor(inner_);
    editor_->setGeometry(0, 24, 400, 380);
    connect(editor_, &ListingEditor::filesDropped, this, &MainWindow::queueDrop);

    lineNumberBox_ = new QCheckBox("Line number by one", inner_);
    placeCheckBox(lineNumberBox_, 24);
    lineNumberBox_->setChecked(true);

    autocorrectBox_ = new QCheckBox("Autocorrect characters", inner_);
    placeCheckBox(autocorrectBox_, 48);
    autocorrectBox_->setChecked(false);
}
