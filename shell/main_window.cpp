/*
 * Builds the window in a fixed order, since each step uses what earlier ones made: the actions
 * come first, then the menus and toolbar that show them, then the status line and controls, and
 * last the layout, the page session and the listing view. Every command is one QAction, shared by
 * menu, toolbar and shortcut, and its trigger ends in runCommand. The widgets belong to Qt's
 * parent tree, while the status line and the view are owned by the window itself.
 */
#include "main_window.h"

#include "alt_menu.h"
#include "bad_lines_panel.h"
#include "deferred_file_icon.h"
#include "listing_editor.h"
#include "tool_icons.h"
#include "window_listing_view.h"
#include "window_title.h"
#include "window_place.h"

#include <QAction>
#include <QBoxLayout>
#include <QCheckBox>
#include <QIcon>
#include <QGuiApplication>
#include <QLabel>
#include <QMenuBar>
#include <QPushButton>
#include <QScreen>
#include <QStatusBar>
#include <QStyle>
#include <QTextDocument>
#include <QToolBar>

#include <algorithm>

namespace {

// Across, the editor's 400 pixels, a gap of 10 and the 210 of the Check All panel make 620 of the
// 630. Down, the toolbar's 24 and the editor's 380 make 404, which leaves 38 for the menu bar and
// the status bar.
constexpr QSize kInnerSize(630, 442);

// 120 pixels hold the labels in the small Windows dialog font; where the
// desktop font is larger, a box grows to the right until its label shows whole.
QCheckBox* checkBox(const char* label, bool checked, QWidget* parent)
{
    auto* box = new QCheckBox(label, parent);
    box->setFixedSize(std::max(120, box->sizeHint().width()), 19);
    box->setChecked(checked);
    return box;
}

} // namespace

MainWindow::MainWindow(Dialogs& dialogs, FileLayer& files, RecognitionJob job)
    : QMainWindow(nullptr,
                  Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint
                      | Qt::WindowCloseButtonHint)
    , dialogs_(dialogs)
    , files_(files)
{
    setWindowTitle(mainWindowTitle({}, false));
    // Its SVG is parsed when the window system first asks for it; offscreen, never.
    setWindowIcon(deferredFileIcon(":/icons/moltara.svg"));
    setFixedSize(kInnerSize);
    // Must come before layOut, which takes the listing's width from the window's width at that
    // moment.
    placeOnScreen();
    createActions();
    createMenus();
    inner_ = new QWidget(this);
    setCentralWidget(inner_);
    createToolBar();
    createStatusBar();
    createControls();
    layOut();
    createPageSession(std::move(job));
    // The editor, the box and the status line are passed by dereferencing their pointers, so
    // createStatusBar and createControls must have run.
    view_ = std::make_unique<WindowListingView>(*editor_, *lineNumberBox_, *status_,
                                                std::array<QAction*, 3>{commandAction(Command::SaveTap),
                                                                        commandAction(Command::SaveTzx),
                                                                        commandAction(Command::SaveBin)},
                                                dialogs_);
    forgetNotesWithTheText();
    setAcceptDrops(true);
    setCommandEnabled(Command::SaveTap, false);
    setCommandEnabled(Command::SaveTzx, false);
    for (Command command : kPageCommands)
        setCommandEnabled(command, false); // until a page is shown
    followSaveTap();
    followEditor();
}

// Defaulted here, not in the header: the header only declares WindowListingView, and the
// unique_ptr needs the whole type to delete it.
MainWindow::~MainWindow() = default;

// Without a primary screen the window keeps the size the constructor has just fixed.
void MainWindow::placeOnScreen()
{
    const QScreen* screen = QGuiApplication::primaryScreen();
    if (!screen)
        return;
    const QRect place = windowPlace(kInnerSize, screen->availableGeometry());
    // The size is fixed anew first, because setGeometry cannot go beyond the limits that an
    // earlier setFixedSize left.
    setFixedSize(place.size());
    setGeometry(place);
}

void MainWindow::createActions()
{
    // The number is at once the enum value, the row in kCommandTable and the slot in commands_, so
    // the table must keep the enum's order: SaveTap is 2, the third row and commands_[2]. The
    // count comes from ShowLookAlikes, which therefore has to stay the last enumerator.
    for (int number = 0; number < kCommandCount; ++number) {
        const auto command = static_cast<Command>(number);
        const CommandRow& row = kCommandTable[static_cast<std::size_t>(number)];
        QAction* action = new QAction(row.text, this);
        action->setShortcuts(row.shortcuts);
        action->setShortcutContext(Qt::WindowShortcut);
        action->setIconVisibleInMenu(false);
        connect(action, &QAction::triggered, this, [this, command] { runCommand(command); });
        // Attached to the window as well, so the shortcut does not depend on a menu or toolbar
        // holding the action.
        addAction(action);
        commands_[static_cast<std::size_t>(number)] = action;
    }
    commandAction(Command::OpenText)
        ->setIcon(themeOrStandardIcon("document-open", QStyle::SP_DialogOpenButton, *style()));
    commandAction(Command::OpenText)->setToolTip("Open text");
    commandAction(Command::StartAutocheck)
        ->setIcon(themeOrStandardIcon("edit-redo", QStyle::SP_BrowserReload, *style()));
    commandAction(Command::StartAutocheck)->setToolTip("Start autocheck");
    commandAction(Command::ShowLookAlikes)->setCheckable(true);
    // setChecked does not emit triggered, so this runs no command; it only matches the
    // highlighter, which starts out shown.
    commandAction(Command::ShowLookAlikes)->setChecked(true);
}

// Each menu opens with Alt and its underlined letter; F10 or Alt alone opens
// the first.
void MainWindow::createMenus()
{
    QMenu* project = menuBar()->addMenu("&Project");
    project->addAction(commandAction(Command::OpenText));
    QMenu* save = project->addMenu("&Save");
    for (Command command : {Command::SaveText, Command::SaveTap, Command::SaveTzx, Command::SaveBin, Command::SaveWav,
                            Command::TapeDetails})
        save->addAction(commandAction(command));
    project->addAction(commandAction(Command::StartAutocheck));
    project->addAction(commandAction(Command::QuickSave));
    // The order in the menu comes from these lists, not from the enum: AddPages has one of the
    // highest numbers, yet stands right after ReadRegion.
    for (Command command : {Command::CheckAll, Command::NextBadLine, Command::PreviousBadLine,
                            Command::ApplySafeRepairs, Command::ReadRegion, Command::AddPages})
        project->addAction(commandAction(command));
    QMenu* edit = menuBar()->addMenu("&Edit");
    for (Command command :
         {Command::Undo, Command::Redo, Command::Cut, Command::Copy, Command::Paste, Command::SelectAll})
        edit->addAction(commandAction(command));
    QMenu* view = menuBar()->addMenu("&View");
    for (Command command : {Command::ZoomIn, Command::ZoomOut, Command::ZoomReset})
        view->addAction(commandAction(command));
    view->addSeparator();
    view->addAction(commandAction(Command::ShowLookAlikes));
    view->addSeparator();
    for (Command command : {Command::ZoomPageIn, Command::ZoomPageOut, Command::FitPage})
        view->addAction(commandAction(command));
    QMenu* help = menuBar()->addMenu("&Help");
    for (Command command : {Command::KeyboardShortcuts, Command::About})
        help->addAction(commandAction(command));
    // Not one of the commands: it has no table row and no slot in commands_, so it is connected
    // directly.
    auto* firstMenu = new QAction(this);
    firstMenu->setShortcut(Qt::Key_F10);
    connect(firstMenu, &QAction::triggered, this, &MainWindow::openFirstMenu);
    addAction(firstMenu);
    openMenusWithAltAlone(*menuBar());
}

void MainWindow::openFirstMenu()
{
    // front() needs at least one menu; createMenus has added them all before F10 can be pressed.
    menuBar()->setActiveAction(menuBar()->actions().front());
}

void MainWindow::createToolBar()
{
    // A plain child of inner_ that layOut places as the top row; it is not handed to the main
    // window's own toolbar areas.
    toolBar_ = new QToolBar(inner_);
    toolBar_->setMovable(false);
    toolBar_->setFloatable(false);
    toolBar_->setIconSize(QSize(16, 16));
    toolBar_->setToolButtonStyle(Qt::ToolButtonIconOnly);
    toolBar_->addAction(commandAction(Command::OpenText));
    toolBar_->addAction(commandAction(Command::StartAutocheck));
    toolBar_->setFixedHeight(24);
}

void MainWindow::createStatusBar()
{
    // The label goes with the widget tree in the base class destructor, after the members, so it
    // outlives status_.
    auto* field = new QLabel(this);
    statusBar()->addWidget(field, 1);
    status_ = std::make_unique<StatusLine>(*field);
    statusBar()->setSizeGripEnabled(false);
}

void MainWindow::createControls()
{
    editor_ = new ListingEditor(inner_);
    editor_->setFixedSize(400, 380);
    // Hidden while a file is read or written, it keeps its room: nothing moves.
    QSizePolicy keepsRoom = editor_->sizePolicy();
    keepsRoom.setRetainSizeWhenHidden(true);
    editor_->setSizePolicy(keepsRoom);
    connect(editor_, &ListingEditor::filesDropped, this, &MainWindow::queueDrop);
    // This is how a save reaches the title: saveListingText clears the document's modified flag,
    // and the change of flag calls updateTitle.
    connect(editor_->document(), &QTextDocument::modificationChanged, this, &MainWindow::updateTitle);
    lineNumberBox_ = checkBox("Line number by one", true, inner_);
    autocorrectBox_ = checkBox("Autocorrect characters", false, inner_);
    loaderBox_ = checkBox("Add BASIC loader", false, inner_);
    // Connects to the editor's document and to two of the boxes, so it has to follow their
    // creation.
    followCheckAll();
}

// The toolbar takes the top 24 pixels whatever height it would like, so the
// editor and the check boxes stand 24 pixels below the menu bar. Right of the
// editor, 10 pixels off, the check boxes 5 pixels apart. The listing keeps
// the window's first width; a page pane stands beside it, 10 pixels off.
void MainWindow::layOut()
{
    controlColumn_ = new QVBoxLayout;
    controlColumn_->setSpacing(5);
    controlColumn_->addWidget(lineNumberBox_);
    controlColumn_->addWidget(autocorrectBox_);
    controlColumn_->addWidget(loaderBox_);
    // The stretch keeps the boxes at the top. The Check All panel is later inserted by index right
    // after loaderBox_, and so lands above the stretch.
    controlColumn_->addStretch();

    auto* listing = new QWidget(inner_);
    // Fixed, so that a window grown for the page pane leaves the listing as wide as before.
    listing->setFixedWidth(width());
    auto* besideEditor = new QHBoxLayout(listing);
    besideEditor->setContentsMargins(0, 0, 0, 0);
    besideEditor->setSpacing(10);
    besideEditor->addWidget(editor_, 0, Qt::AlignTop);
    // The column had no parent until now; here it gets its owner, and its check boxes move from
    // inner_ to the listing widget.
    besideEditor->addLayout(controlColumn_);
    besideEditor->addStretch();

    besideListing_ = new QHBoxLayout;
    besideListing_->setSpacing(10);
    besideListing_->addWidget(listing, 0, Qt::AlignTop);

    auto* rows = new QVBoxLayout(inner_);
    rows->setContentsMargins(0, 0, 0, 0);
    rows->setSpacing(0);
    rows->addWidget(toolBar_);
    rows->addLayout(besideListing_);
    // Takes up the height left over, so the rows above stay together at the top.
    rows->addStretch();
}
