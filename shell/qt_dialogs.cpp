/*
 * Puts the program's questions to the user as modal Qt dialogs and hands the answers back in
 * standard C++ types. The three file questions differ in file mode and in opening or saving, and
 * share askPaths, which picks the starting folder, runs the dialog, checks the answer and
 * remembers its folder for the next question. Text is converted by kind: captions come from
 * Windows-1252, while paths go through QFile's decodeName and encodeName. A cancelled file, page
 * or text question gives an empty result, which the caller has to test for.
 */
#include "qt_dialogs.h"

#include "file_dialog_text.h"
#include "page_picker.h"
#include "text_1252.h"
#include "text_prompt.h"
#include "windows_1252.h"

#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QFileInfo>
#include <QLineEdit>
#include <QMessageBox>

namespace {

QMessageBox::Icon qtIcon(MessageIcon icon)
{
    switch (icon) {
    case MessageIcon::Information:
        return QMessageBox::Information;
    case MessageIcon::Question:
        return QMessageBox::Question;
    case MessageIcon::Warning:
        break;
    }
    // Reached for Warning, and also for a value outside the enum, so that every path returns an
    // icon.
    return QMessageBox::Warning;
}

// Only a path whose folder exists is taken; the dialog stays open otherwise.
class ExistingFolderDialog : public QFileDialog {
public:
    using QFileDialog::QFileDialog;

    void accept() override
    {
        const QStringList files = selectedFiles();
        if (!files.isEmpty() && !folderExists(files.constFirst()))
            return;
        QFileDialog::accept();
    }

    // Looks at the folder that holds the path, not at the path itself: for /a/b.txt only /a has to
    // exist, since a save may name a new file. A relative path is resolved against the working
    // folder.
    static bool folderExists(const QString& path) { return QFileInfo(path).absoluteDir().exists(); }
};

bool isFolder(const QString& path)
{
    return !path.isEmpty() && QFileInfo(path).isDir();
}

// The folder the default file text names; where it names none that exists,
// the folder used last in this run, then the working folder.
QString startFolder(const std::string& folder, const QString& lastFolder)
{
    QString path = QFile::decodeName(QByteArray::fromStdString(folder));
    if (isFolder(path))
        return path;
    return isFolder(lastFolder) ? lastFolder : QDir::currentPath();
}

} // namespace

MessageAnswer QtDialogs::messageBox(const std::string& caption, const std::string& text, MessageIcon icon,
                                    MessageButtons buttons)
{
    const bool yesNo = buttons != MessageButtons::Ok;
    QMessageBox box(qtIcon(icon), fromWindows1252(caption), fromMessageBytes(text),
                    yesNo ? QMessageBox::Yes | QMessageBox::No : QMessageBox::Ok, parent_);
    box.setDefaultButton(buttons == MessageButtons::YesNo                ? QMessageBox::Yes
                             : buttons == MessageButtons::YesNoDefaultNo ? QMessageBox::No
                                                                         : QMessageBox::Ok);
    const int pressed = box.exec();
    if (!yesNo)
        return MessageAnswer::Ok;
    // Whatever closes a Yes/No box other than the Yes button counts as No, so dismissing it never
    // agrees to the question.
    return pressed == QMessageBox::Yes ? MessageAnswer::Yes : MessageAnswer::No;
}

std::string QtDialogs::askSavePath(const std::string& title, const std::string& defaultFile, const std::string& filter)
{
    const std::vector<std::string> paths = askPaths(QFileDialog::AnyFile, true, title, defaultFile, filter);
    return paths.empty() ? std::string() : paths.front();
}

std::string QtDialogs::askOpenPath(const std::string& title, const std::string& defaultFile, const std::string& filter)
{
    // AnyFile also accepts a name that no file has, so the path returned here is sure to have an
    // existing folder but not an existing file.
    const std::vector<std::string> paths = askPaths(QFileDialog::AnyFile, false, title, defaultFile, filter);
    return paths.empty() ? std::string() : paths.front();
}

std::vector<std::string> QtDialogs::askOpenPaths(const std::string& title, const std::string& defaultFile,
                                                 const std::string& filter)
{
    return askPaths(QFileDialog::ExistingFiles, false, title, defaultFile, filter);
}

// Neither dialog asks about overwriting or adds an extension: the commands
// ask their own question and use the name exactly as typed.
std::vector<std::string> QtDialogs::askPaths(QFileDialog::FileMode mode, bool save, const std::string& title,
                                             const std::string& defaultFile, const std::string& filter)
{
    const DialogStart start = dialogStart(defaultFile);
    ExistingFolderDialog dialog(parent_, fromWindows1252(title), startFolder(start.folder, lastFolder_),
                                qtFilter(filter));
    dialog.setAcceptMode(save ? QFileDialog::AcceptSave : QFileDialog::AcceptOpen);
    dialog.setFileMode(mode);
    dialog.setOption(QFileDialog::DontConfirmOverwrite);
    if (!start.name.empty())
        dialog.selectFile(QFile::decodeName(QByteArray::fromStdString(start.name)));
    // A native dialog does not call accept(): its answer is checked here.
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()
        || !ExistingFolderDialog::folderExists(dialog.selectedFiles().constFirst()))
        return {};
    // Set only after the answer has passed the checks, so a cancelled dialog leaves the remembered
    // folder as it was. startFolder falls back on it the next time.
    lastFolder_ = QFileInfo(dialog.selectedFiles().constFirst()).absolutePath();
    std::vector<std::string> chosen;
    for (const QString& file : dialog.selectedFiles())
        chosen.push_back(QFile::encodeName(file).toStdString());
    return chosen;
}

std::optional<std::string> QtDialogs::askText(const std::string& title, const std::string& message,
                                              const std::string& defaultText)
{
    TextPrompt prompt(parent_, fromWindows1252(title), fromWindows1252(message), fromWindows1252(defaultText));
    if (prompt.exec() != QDialog::Accepted)
        return std::nullopt;
    // The tape name is typed here: what it loses is said, as moltara-check says it.
    std::vector<std::string> lost;
    // Qt's toStdString gives the UTF-8 that the conversion takes. The warnings are shown one box
    // at a time and do not stop the answer: the converted text is returned after the last one. An
    // emptied field that is accepted still gives a text, while a cancel gives nullopt.
    std::string text = tapeTextFromUtf8(title, prompt.field()->text().toStdString(), lost);
    for (const std::string& warning : lost)
        messageBox("Warning", warning, MessageIcon::Warning, MessageButtons::Ok);
    return text;
}

std::vector<int> QtDialogs::askPages(const std::string& title, const std::string& file, int pageCount,
                                     const PagePreviews& preview)
{
    PagePicker picker(parent_, fromWindows1252(title), QFile::decodeName(QByteArray::fromStdString(file)), pageCount,
                      preview);
    // An empty list answers a cancel here, whereas an empty entry in a RecognitionRequest means
    // every page, so a caller must not pass it on unchecked.
    if (picker.exec() != QDialog::Accepted)
        return {};
    return picker.chosenPages();
}
