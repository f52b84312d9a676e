/*
 * Takes a save command from its dialogs to the written file. Each accepted answer goes at once
 * into the shared imageSettings, or into codeLength for the size, so a later refusal does not undo
 * it and the next command starts from it. The questions come first, then the checks on the whole
 * image, and writing starts only when these have passed.
 */
#include "save_image.h"

#include "build_image.h"
#include "code_buffer.h"
#include "image_settings.h"
#include "listing_line.h"

#include <string>

namespace {

// What differs between the kinds in the dialogs. sizeError spells out the number in maxSize, so
// the two must change together.
struct KindTexts {
    const char* title;
    const char* filter;
    const char* namePrompt;
    int32_t maxSize;
    const char* sizeError;
};

// A tape block's 16-bit length must hold size + 2, so tape images stop at 65533 bytes.
KindTexts textsFor(ImageKind kind)
{
    switch (kind) {
    case ImageKind::Tap:
        return {"Save TAP file", "TAP files | *.tap", "Please enter In-TAP file name", 65533,
                "Size must be between 0 and 65533 bytes"};
    case ImageKind::Tzx:
        return {"Save TZX file", "TZX files | *.tzx", "Please enter In-TZX file name", 65533,
                "Size must be between 0 and 65533 bytes"};
    case ImageKind::Wav:
        return {"Save WAV file", "WAV files | *.wav", "Please enter In-WAV file name", 65533,
                "Size must be between 0 and 65533 bytes"};
    case ImageKind::Bin:
        // BIN leaves the switch for the return below, which also gives the function a result after
        // the last case.
        break;
    }
    return {"Save BIN file", "BIN files | *.bin", "", kCodeBufferSize,
            "Size must be between 0 and 65536 bytes"};
}

void showError(Dialogs& dialogs, const std::string& text)
{
    dialogs.messageBox("Error", text, MessageIcon::Warning, MessageButtons::Ok);
}

bool overwriteAllowed(Dialogs& dialogs, FileLayer& files, const std::string& path)
{
    // A missing file (-1), a folder (-2) and an empty file (0) are all below 1, so the question is
    // put only when there are bytes to lose.
    if (files.fileSize(path) < 1)
        return true;
    return dialogs.messageBox("File exists", "Overwrite existing file?", MessageIcon::Question,
                              MessageButtons::YesNo) == MessageAnswer::Yes;
}

int32_t askNumber(Dialogs& dialogs, const char* title, const char* message, int32_t current)
{
    return readNumber(dialogs.askText(title, message, std::to_string(current)));
}

// A size the buffer or the block length cannot hold is refused and the old code length kept.
bool askSize(Dialogs& dialogs, const KindTexts& texts)
{
    const int32_t size = askNumber(dialogs, "Size", "Please enter file length", codeLength);
    // Both ends are allowed. For a tape 65533 passes, while 65534 is refused because 65534 + 2 =
    // 65536 needs a 17th bit.
    if (size < 0 || size > texts.maxSize) {
        showError(dialogs, texts.sizeError);
        return false;
    }
    codeLength = size;
    return true;
}

void writeChosenFile(ImageKind kind, Dialogs& dialogs, FileLayer& files)
{
    const std::string& path = imageSettings.imagePath;
    // A cancelled save dialog leaves no file to write and nothing to report.
    if (path.empty())
        return;
    // Emptying the file for a start address of 0 would only destroy it.
    if (kind != ImageKind::Bin && imageSettings.startAddress == 0) {
        showError(dialogs, "Start address is 0: no image written");
        return;
    }
    const std::string problem = imageProblem(kind, imageSettings, codeLength);
    if (!problem.empty()) {
        showError(dialogs, problem);
        return;
    }
    const auto code = codeBufferBytes(codeLength).value_or(std::span<const uint8_t>{});
    // The lambda holds references to locals of this function, so it must be run before the
    // function returns.
    const auto fill = [&](ByteSink& out) { writeImage(out, kind, imageSettings, code); };
    std::string reason;
    if (!files.writeFileFrom(path, fill, reason))
        showError(dialogs, "Could not write " + path + ": " + reason);
}

} // namespace

void saveImageCommand(ImageKind kind, Dialogs& dialogs, FileLayer& files)
{
    const KindTexts texts = textsFor(kind);
    const bool tape = kind != ImageKind::Bin;
    ImageSettings& s = imageSettings;
    s.imagePath = dialogs.askSavePath(texts.title, "c:\\" + s.imagePath, texts.filter);
    if (!overwriteAllowed(dialogs, files, s.imagePath))
        return;
    // BIN has no header to hold an address or a name; both keep their values for the next tape
    // image.
    if (tape)
        s.startAddress = askNumber(dialogs, "Start adress", "Please enter start adress", s.startAddress);
    if (!askSize(dialogs, texts))
        return;
    if (tape)
        s.tapeName = dialogs.askText("Name", texts.namePrompt, s.tapeName);
    writeChosenFile(kind, dialogs, files);
}
