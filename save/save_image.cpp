#include "save_image.h"

#include "build_image.h"
#include "code_buffer.h"
#include "image_settings.h"
#include "listing_line.h"

#include <optional>
#include <string>

namespace {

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
        break;
    }
    return {"Save BIN file", "BIN files | *.bin", "", kCodeBufferSize, "Size must be between 0 and 65536 bytes"};
}

void showError(Dialogs& dialogs, const std::string& text)
{
    dialogs.messageBox("Error", text, MessageIcon::Warning, MessageButtons::Ok);
}

bool overwriteAllowed(Dialogs& dialogs, FileLayer& files, const std::string& path)
{
    if (files.fileSize(path) < 1)
        return true;
    return dialogs.messageBox("File exists", "Overwrite existing file?", MessageIcon::Question, MessageButtons::YesNo)
        == MessageAnswer::Yes;
}

// Nothing when the prompt was left with Escape.
std::optional<int32_t> askNumber(Dialogs& dialogs, const char* title, const char* message, int32_t current)
{
    const std::optional<std::string> answer = dialogs.askText(title, message, std::to_string(current));
    if (!answer)
        return std::nullopt;
    return readNumber(*answer);
}

enum class Answers { Given, Refused, Escaped };

// A size the buffer or the block length cannot hold is refused and the old code length kept.
Answers askSize(Dialogs& dialogs, const KindTexts& texts)
{
    const std::optional<int32_t> size = askNumber(dialogs, "Size", "Please enter file length", codeLength);
    if (!size)
        return Answers::Escaped;
    if (*size < 0 || *size > texts.maxSize) {
        showError(dialogs, texts.sizeError);
        return Answers::Refused;
    }
    codeLength = *size;
    return Answers::Given;
}

// The start address, size and name prompts, each answer stored as it comes.
Answers askImageSettings(Dialogs& dialogs, const KindTexts& texts, bool tape)
{
    ImageSettings& s = imageSettings;
    if (tape) {
        const std::optional<int32_t> start = askNumber(dialogs, "Start adress", "Please enter start adress",
                                                       s.startAddress);
        if (!start)
            return Answers::Escaped;
        s.startAddress = *start;
    }
    if (const Answers size = askSize(dialogs, texts); size != Answers::Given)
        return size;
    if (tape) {
        const std::optional<std::string> name = dialogs.askText("Name", texts.namePrompt, s.tapeName);
        if (!name)
            return Answers::Escaped;
        s.tapeName = *name;
    }
    return Answers::Given;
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
    const auto fill = [&](ByteSink& out) { writeImage(out, kind, imageSettings, code); };
    std::string reason;
    if (!files.writeFileFrom(path, fill, reason))
        showError(dialogs, "Could not write " + path + ": " + reason);
}

} // namespace

void saveImageCommand(ImageKind kind, Dialogs& dialogs, FileLayer& files)
{
    const KindTexts texts = textsFor(kind);
    // Escape in a prompt cancels the whole save: the settings, the image path
    // among them, keep the values they had before it.
    const ImageSettings before = imageSettings;
    const int32_t lengthBefore = codeLength;
    imageSettings.imagePath = dialogs.askSavePath(texts.title, "c:\\" + before.imagePath, texts.filter);
    if (!overwriteAllowed(dialogs, files, imageSettings.imagePath))
        return;
    const Answers answers = askImageSettings(dialogs, texts, kind != ImageKind::Bin);
    if (answers == Answers::Escaped) {
        imageSettings = before;
        codeLength = lengthBefore;
    }
    if (answers == Answers::Given)
        writeChosenFile(kind, dialogs, files);
}
