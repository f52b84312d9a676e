#include "main_window.h"

#include "build_image.h"
#include "code_buffer.h"
#include "image_settings.h"
#include "save_image.h"
#include "tape_details.h"
#include "tape_summary.h"
#include "windows_1252.h"

#include <QAction>
#include <QCheckBox>

// Save TAP, TZX and WAV put the loader in front of the code while "Add BASIC loader" is on.
void MainWindow::saveImage(ImageKind kind)
{
    imageSettings.basicLoader = kind != ImageKind::Bin && loaderBox_->isChecked();
    // A tape is summed up as a tape browser lists it.
    const auto files = [] {
        const auto code = codeBufferBytes(codeLength).value_or(std::span<const uint8_t>{});
        return QString::fromStdString(utf8FromWindows1252(tapeSummary(codeTape(imageSettings, code))));
    };
    saveAndReport([this, kind] { saveImageCommand(kind, dialogs_, files_); },
                  kind == ImageKind::Bin ? std::function<QString()>() : files);
}

void MainWindow::saveWav()
{
    saveImage(ImageKind::Wav);
}

// The values stay for the run; bad ones are refused and the dialog stays open.
void MainWindow::tapeDetails()
{
    const DialogGuard::Open open(dialogs_);
    TapeDetailsDialog dialog(imageSettings, this);
    while (dialog.exec() == QDialog::Accepted) {
        const std::string problem = dialog.problem();
        if (problem.empty()) {
            dialog.applyTo(imageSettings);
            for (const std::string& lost : dialog.warnings())
                dialogs_.messageBox("Warning", lost, MessageIcon::Warning, MessageButtons::Ok);
            return;
        }
        dialogs_.messageBox("Error", problem, MessageIcon::Warning, MessageButtons::Ok);
    }
}

// Sound is made from the same blocks as the TAP image, so Save WAV is offered exactly when Save TAP is.
void MainWindow::followSaveTap()
{
    QAction* tap = commandAction(Command::SaveTap);
    QAction* wav = commandAction(Command::SaveWav);
    wav->setEnabled(tap->isEnabled());
    connect(tap, &QAction::changed, wav, [tap, wav] { wav->setEnabled(tap->isEnabled()); });
}
