#include "qt_dialogs.h"

#include "file_dialog_text.h"
#include "text_1252.h"
#include "text_prompt.h"

#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QFileInfo>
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

    static bool folderExists(const QString& path) { return QFileInfo(path).absoluteDir().exists(); }
};

QString startFolder(const std::string& folder)
{
    const QString path = QFile::decodeName(QByteArray::fromStdString(folder));
    return !folder.empty() && QFileInfo(path).isDir() ? path : QDir::currentPath();
}

} // namespace

MessageAnswer QtDialogs::messageBox(const std::string& caption, const std::string& text,
                                    MessageIcon icon, MessageButtons buttons)
{
    const bool yesNo = buttons == MessageButtons::YesNo;
    QMessageBox box(qtIcon(icon), fromWindows1252(caption), fromMessageBytes(text),
                    yesNo ? QMessageBox::Yes | QMessageBox::No : QMessageBox::Ok, parent_);
    box.setDefaultButton(yesNo ? QMessageBox::Yes : QMessageBox::Ok);
    const int pressed = box.exec();
    if (!yesNo)
        return MessageAnswer::Ok;
    return pressed == QMessageBox::Yes ? MessageAnswer::Yes : MessageAnswer::No;
}

std::string QtDialogs::askSavePath(const std::string& title, const std::string& defaultFile,
                                   const std::string& filter)
{
    return askPath(true, title, defaultFile, filter);
}

std::string QtDialogs::askOpenPath(const std::string& title, const std::string& defaultFile,
                                   const std::string& filter)
{
    return askPath(false, title, defaultFile, filter);
}

// Neither dialog asks about overwriting or adds an extension: the commands
// ask their own question and use the name exactly as typed.
std::string QtDialogs::askPath(bool save, const std::string& title, const std::string& defaultFile,
                               const std::string& filter)
{
    const DialogStart start = dialogStart(defaultFile);
    ExistingFolderDialog dialog(parent_, fromWindows1252(title), startFolder(start.folder), qtFilter(filter));
    dialog.setAcceptMode(save ? QFileDialog::AcceptSave : QFileDialog::AcceptOpen);
    dialog.setFileMode(QFileDialog::AnyFile);
    dialog.setOption(QFileDialog::DontConfirmOverwrite);
    if (!start.name.empty())
        dialog.selectFile(QFile::decodeName(QByteArray::fromStdString(start.name)));
    // A native dialog does not call accept(): its answer is checked here.
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()
        || !ExistingFolderDialog::folderExists(dialog.selectedFiles().constFirst()))
        return {};
    return QFile::encodeName(dialog.selectedFiles().constFirst()).toStdString();
}

std::string QtDialogs::askText(const std::string& title, const std::string& message,
                               const std::string& defaultText)
{
    TextPrompt prompt(parent_, fromWindows1252(title), fromWindows1252(message), fromWindows1252(defaultText));
    prompt.exec();
    return toWindows1252(prompt.answer());
}
