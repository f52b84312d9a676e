/*
 * Runs saveImageCommand with scripted answers in place of a user and checks what it leaves behind:
 * the sequence of dialog calls, the file on disk and the global settings. A test builds its script
 * in the order of the questions, which is save dialog, overwrite question if there is one,
 * prompts, and an error message if one is due. The fixture's run plays the script and records the
 * calls for comparison. imageSettings, codeLength and the code buffer are globals, reset before
 * each test but not between two runs inside one.
 */
#include "build_image.h"
#include "code_buffer.h"
#include "failing_file_layer.h"
#include "image_settings.h"
#include "save_image.h"
#include "scripted_dialogs.h"
#include "tape_bytes.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>

namespace {

namespace fs = std::filesystem;
using Call = ScriptedDialogs::Call;
using Script = std::deque<ScriptedDialogs::Answer>;

// maxSize is the largest length accepted at the size prompt. namePrompt is empty for a BIN, which
// is never asked for a name.
struct Kind {
    ImageKind kind;
    const char* name;
    const char* title;
    const char* filter;
    const char* namePrompt;
    int32_t maxSize;
};

// A tape block's 16-bit length includes flag and checksum, so 65535 - 2 = 65533 bytes of code
// remain; a BIN has no such wrapping and can hold 65536.
const Kind kTap{ImageKind::Tap, "Tap", "Save TAP file", "TAP files | *.tap", "Please enter In-TAP file name", 65533};
const Kind kTzx{ImageKind::Tzx, "Tzx", "Save TZX file", "TZX files | *.tzx", "Please enter In-TZX file name", 65533};
const Kind kBin{ImageKind::Bin, "Bin", "Save BIN file", "BIN files | *.bin", "", 65536};

void PrintTo(const Kind& k, std::ostream* out)
{
    *out << k.name;
}

bool isTape(const Kind& k)
{
    return k.kind != ImageKind::Bin;
}

Call saveDialog(const Kind& k, const std::string& defaultFile)
{
    return {"askSavePath", k.title, defaultFile, k.filter};
}

Call startPrompt(const std::string& shown)
{
    return {"askText", "Start adress", "Please enter start adress", shown};
}

Call sizePrompt(const std::string& shown)
{
    return {"askText", "Size", "Please enter file length", shown};
}

Call namePrompt(const Kind& k, const std::string& shown)
{
    return {"askText", "Name", k.namePrompt, shown};
}

Call overwriteQuestion()
{
    return {"messageBox", "File exists", "Overwrite existing file?", "question/Yes/No"};
}

Call errorBox(const std::string& text)
{
    return {"messageBox", "Error", text, "warning/OK"};
}

std::string sizeError(const Kind& k)
{
    return "Size must be between 0 and " + std::to_string(k.maxSize) + " bytes";
}

// Made by the same buildImage as the saved file, so equality shows that the command passed on the
// right settings and bytes, not that the format is right. The code buffer must be as it was during
// the save.
std::string expectedImage(const Kind& k, const std::string& name, int32_t start, int32_t size)
{
    ImageSettings settings;
    settings.tapeName = name;
    settings.startAddress = start;
    return buildImage(k.kind, settings, codeSpan(size));
}

// A file that cannot be opened reads as an empty string, the same as an empty file.
std::string readFile(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

void putFile(const std::string& path, const std::string& bytes)
{
    std::ofstream(path, std::ios::binary) << bytes;
}

class SaveImage : public ::testing::Test {
protected:
    void SetUp() override
    {
        // These globals outlive a test, so each one starts from the defaults; what a run stores is
        // then still there for the next run of the same test.
        imageSettings = ImageSettings{};
        codeLength = 0;
        fillCodeBuffer(0x10);
        std::string pattern = ::testing::TempDir() + "/moltara_save_XXXXXX";
        ASSERT_NE(::mkdtemp(pattern.data()), nullptr);
        folder = pattern;
    }

    void TearDown() override { fs::remove_all(folder); }

    std::string at(const std::string& name) const { return folder + "/" + name; }

    // The folder's entries, to show that no temporary file stays behind.
    std::vector<std::string> entries() const
    {
        std::vector<std::string> names;
        for (const auto& e : fs::directory_iterator(folder))
            names.push_back(e.path().filename().string());
        // Directory order is unspecified, so the names are sorted before a test compares them.
        std::sort(names.begin(), names.end());
        return names;
    }

    void run(const Kind& k, Script script, FileLayer& files = realFileLayer())
    {
        // Clearing the calls lets a test see those of its latest run alone. The check after the
        // command ties script and questions together, so a script also states which questions are
        // expected.
        dialogs.calls.clear();
        dialogs.script = std::move(script);
        saveImageCommand(k.kind, dialogs, files);
        EXPECT_TRUE(dialogs.allAnswered()) << dialogs.problems();
    }

    // The answers to every prompt of the kind, after the save dialog and any question.
    static Script prompts(const Kind& k, const std::string& start, const std::string& size, const std::string& name)
    {
        // For a BIN the start address and the name are dropped, which lets one test body serve the
        // three kinds.
        Script s;
        if (isTape(k))
            s.push_back({"askText", start});
        s.push_back({"askText", size});
        if (isTape(k))
            s.push_back({"askText", name});
        return s;
    }

    static Script then(Script first, const Script& rest)
    {
        first.insert(first.end(), rest.begin(), rest.end());
        return first;
    }

    std::string folder;
    ScriptedDialogs dialogs;
};

class SaveEachKind : public SaveImage, public ::testing::WithParamInterface<Kind> {};

std::string kindName(const ::testing::TestParamInfo<Kind>& info)
{
    return info.param.name;
}

INSTANTIATE_TEST_SUITE_P(Kinds, SaveEachKind, ::testing::Values(kTap, kTzx, kBin), kindName);

TEST_P(SaveEachKind, AsksForFileAndSettingsThenWritesTheImage)
{
    const Kind k = GetParam();
    codeLength = 10;
    const std::string file = at("game.img");
    run(k, then({{"askSavePath", file}}, prompts(k, "32768", "12", "Game")));

    std::vector<Call> expected{saveDialog(k, "c:\\C:\\Code_File.tap")};
    if (isTape(k))
        expected.push_back(startPrompt("24576"));
    expected.push_back(sizePrompt("10"));
    if (isTape(k))
        expected.push_back(namePrompt(k, "HexBlock"));
    EXPECT_EQ(dialogs.calls, expected);
    EXPECT_EQ(readFile(file), expectedImage(k, "Game", 32768, 12));
    EXPECT_EQ(imageSettings.imagePath, file);
    EXPECT_EQ(codeLength, 12);
    EXPECT_EQ(imageSettings.startAddress, isTape(k) ? 32768 : 24576);
    EXPECT_EQ(imageSettings.tapeName, isTape(k) ? "Game" : "HexBlock");
    EXPECT_EQ(entries(), std::vector<std::string>{"game.img"});
}

TEST_P(SaveEachKind, EmptyAnswersGiveSizeZeroAndABlankName)
{
    const Kind k = GetParam();
    codeLength = 30;
    const std::string file = at("empty.img");
    // Start address 1 is used because 0 would stop a tape from being written.
    run(k, then({{"askSavePath", file}}, prompts(k, "1", "", "")));
    EXPECT_EQ(codeLength, 0);
    EXPECT_EQ(readFile(file), expectedImage(k, "          ", 1, 0));
    // For a BIN of size 0 the expected content is empty as well, so the comparison above would
    // pass without a file.
    EXPECT_TRUE(fs::exists(file));
}

struct Existing {
    const char* what;
    std::string content;
    bool asked;
};

TEST_P(SaveEachKind, AsksBeforeOverwritingOnlyAFileWithContent)
{
    const Kind k = GetParam();
    const Existing cases[] = {{"nothing", "", false}, {"empty file", "", false}, {"one byte", "x", true}};
    for (const Existing& c : cases) {
        const std::string file = at(std::string(c.what) + ".img");
        if (c.what != std::string("nothing"))
            putFile(file, c.content);
        Script script{{"askSavePath", file}};
        if (c.asked)
            script.push_back({"messageBox", "Yes"});
        run(k, then(script, prompts(k, "24576", "5", "Name")));
        ASSERT_GE(dialogs.calls.size(), 2u);
        // The call after the save dialog is either the question or the first prompt, so index 1
        // tells the two apart.
        EXPECT_EQ(dialogs.calls[1] == overwriteQuestion(), c.asked) << c.what;
        EXPECT_EQ(readFile(file), expectedImage(k, "Name", 24576, 5)) << c.what;
    }
}

TEST_P(SaveEachKind, NoKeepsTheFileAndTheNextDialogProposesIt)
{
    const Kind k = GetParam();
    const std::string file = at("keep.img");
    const std::string old = hexBytes("13 00 00 03 01 02 FF");
    putFile(file, old);
    // No ends the command before the prompts, but the chosen path has been stored by then.
    run(k, {{"askSavePath", file}, {"messageBox", "No"}});
    EXPECT_EQ(dialogs.calls, (std::vector<Call>{saveDialog(k, "c:\\C:\\Code_File.tap"), overwriteQuestion()}));
    EXPECT_EQ(readFile(file), old);
    EXPECT_EQ(imageSettings.imagePath, file);

    run(k, {{"askSavePath", file}, {"messageBox", "No"}});
    EXPECT_EQ(dialogs.calls.front(), saveDialog(k, "c:\\" + file));
    EXPECT_EQ(readFile(file), old);
}

TEST_P(SaveEachKind, CancelledDialogStillPromptsStoresAndStaysSilent)
{
    const Kind k = GetParam();
    // An empty path stands for a cancelled dialog. The command still asks its prompts and stores
    // the answers, with $4000 read as 16384, but writes no image and shows no message.
    run(k, then({{"askSavePath", ""}}, prompts(k, "$4000", "20", "Kept")));
    for (const Call& call : dialogs.calls)
        EXPECT_NE(call.function, "messageBox");
    EXPECT_EQ(dialogs.calls.size(), isTape(k) ? 4u : 2u);
    EXPECT_EQ(imageSettings.imagePath, "");
    EXPECT_EQ(codeLength, 20);
    EXPECT_EQ(imageSettings.startAddress, isTape(k) ? 0x4000 : 24576);
    EXPECT_EQ(imageSettings.tapeName, isTape(k) ? "Kept" : "HexBlock");
    EXPECT_TRUE(entries().empty());

    run(k, then({{"askSavePath", ""}}, prompts(k, "0", "0", "")));
    EXPECT_EQ(dialogs.calls.front(), saveDialog(k, "c:\\"));
}

struct Failure {
    const char* what;
    std::string path;
    std::string reason;
};

TEST_P(SaveEachKind, FailedWritesAreReportedAndHarmNothing)
{
    const Kind k = GetParam();
    fs::create_directory(at("sub"));
    // The reasons are the system's own error texts. Neither path brings up the overwrite question,
    // and the message comes after the prompts have been answered.
    const Failure cases[] = {
        {"missing folder", at("missing/game.img"), "No such file or directory"},
        {"folder", at("sub"), "Is a directory"},
    };
    for (const Failure& c : cases) {
        run(k, then(then({{"askSavePath", c.path}}, prompts(k, "24576", "10", "N")), {{"messageBox", "OK"}}));
        ASSERT_FALSE(dialogs.calls.empty());
        EXPECT_EQ(dialogs.calls.back(), errorBox("Could not write " + c.path + ": " + c.reason)) << c.what;
    }
    EXPECT_TRUE(fs::is_directory(at("sub")));
    EXPECT_EQ(entries(), std::vector<std::string>{"sub"});
}

TEST_P(SaveEachKind, AFileLayerFailingOnWriteIsReportedAndTheFileKept)
{
    const Kind k = GetParam();
    const std::string file = at("old.img");
    putFile(file, "previous image");
    FailingFileLayer failing;
    run(k,
        then(then({{"askSavePath", file}, {"messageBox", "Yes"}}, prompts(k, "24576", "10", "N")),
             {{"messageBox", "OK"}}),
        failing);
    // The write was really attempted, and once, so the old content below survived a failure and
    // not a skipped save.
    EXPECT_EQ(failing.writes, 1);
    EXPECT_EQ(dialogs.calls.back(), errorBox("Could not write " + file + ": No space left on device"));
    EXPECT_EQ(readFile(file), "previous image");
}

struct SizeCase {
    Kind kind;
    std::string answer;
    int32_t size;
    bool refused;
};

TEST_F(SaveImage, SizesTheImageCannotHoldAreRefusedRightAfterThePrompt)
{
    const SizeCase cases[] = {
        {kTap, "-1", -1, true},         {kTap, "65533", 65533, false}, {kTap, "65534", 0, true},
        {kTap, "65536", 0, true},       {kTzx, "-1", -1, true},        {kTzx, "65533", 65533, false},
        {kTzx, "65534", 0, true},       {kBin, "-1", -1, true},        {kBin, "65536", 65536, false},
        {kBin, "$10000", 65536, false}, {kBin, "65537", 0, true},      {kBin, "-2147483648", 0, true},
    };
    for (const SizeCase& c : cases) {
        const Kind& k = c.kind;
        const std::string file = at("size.img");
        putFile(file, "kept");
        codeLength = 77;
        // From address 1 every size a tape holds fits below 65536.
        Script script = prompts(k, "1", c.answer, "Sized");
        // A tape is asked for its name after the size, so the refusal takes the place of that last
        // answer. For a BIN the size is the last prompt, and the message is added after it.
        if (c.refused && isTape(k))
            script.back() = {"messageBox", "OK"};
        else if (c.refused)
            script.push_back({"messageBox", "OK"});
        run(k, then({{"askSavePath", file}, {"messageBox", "Yes"}}, script));
        const std::string label = std::string(k.name) + " size " + c.answer;
        if (c.refused) {
            EXPECT_EQ(dialogs.calls.back(), errorBox(sizeError(k))) << label;
            // The call before the last is the size prompt, so nothing was asked between the answer
            // and the message; 77 is the length held before.
            EXPECT_EQ(dialogs.calls.end()[-2], sizePrompt("77")) << label;
            EXPECT_EQ(codeLength, 77) << label;
            EXPECT_EQ(readFile(file), "kept") << label;
        } else {
            EXPECT_EQ(codeLength, c.size) << label;
            EXPECT_EQ(readFile(file), expectedImage(k, "Sized", 1, c.size)) << label;
        }
    }
}

struct StartCase {
    std::string answer;
    int32_t start;
    std::string bytes;
};

TEST_F(SaveImage, StartAddressAnswersAreReadAsNumbers)
{
    // $ marks hex and % binary, a leading space is skipped, and letters after the digits are
    // ignored. -1 is stored as given and written as FF FF. 65526 + 10 = 65536 is the highest end
    // that still fits.
    const StartCase cases[] = {
        {"$8000", 32768, "00 80"}, {"%1010", 10, "0A 00"},       {" 24576", 24576, "00 60"},
        {"-1", -1, "FF FF"},       {"24576abc", 24576, "00 60"}, {"65526", 65526, "F6 FF"},
    };
    for (const Kind& k : {kTap, kTzx}) {
        for (const StartCase& c : cases) {
            const std::string file = at("start.img");
            // Removed so that an earlier image does not bring up the overwrite question, which the
            // script has no answer for.
            fs::remove(file);
            run(k, then({{"askSavePath", file}}, prompts(k, c.answer, "10", "Start")));
            EXPECT_EQ(imageSettings.startAddress, c.start) << c.answer;
            const std::string image = readFile(file);
            // The header block begins after the 2-byte length in a TAP, and in a TZX after 10
            // bytes of file header and 5 that lead the block. The sizes add up as 2 + 19 + 2 + 12
            // = 35 and 10 + 5 + 19 + 5 + 12 = 51.
            const std::size_t header = k.kind == ImageKind::Tap ? 2 : 15;
            ASSERT_EQ(image.size(), k.kind == ImageKind::Tap ? 35u : 51u) << c.answer;
            EXPECT_EQ(image.substr(header + 14, 2), hexBytes(c.bytes)) << c.answer;
            EXPECT_EQ(xorOf(image.substr(header, 19)), 0) << c.answer;
        }
    }
}

// A tape whose code runs past 65535 cannot load where its header says: it is
// refused before the file is touched, with or without the loader; a BIN,
// which holds no address, is written.
TEST_F(SaveImage, CodePast65535IsRefusedForATape)
{
    const struct {
        const char* start;
        const char* size;
        bool loader;
    } cases[] = {{"65527", "10", false}, {"65536", "10", false}, {"$FFFF", "2", false}, {"65000", "600", true}};
    for (const Kind& k : {kTap, kTzx}) {
        for (const auto& c : cases) {
            const std::string file = at("past.img");
            putFile(file, "kept");
            imageSettings.basicLoader = c.loader;
            run(k,
                then(then({{"askSavePath", file}, {"messageBox", "Yes"}}, prompts(k, c.start, c.size, "Past")),
                     {{"messageBox", "OK"}}));
            const std::string label = std::string(k.name) + " " + c.start + "+" + c.size;
            EXPECT_EQ(dialogs.calls.back(),
                      errorBox("The code from start address " + std::to_string(imageSettings.startAddress)
                               + " does not fit below 65536"))
                << label;
            EXPECT_EQ(readFile(file), "kept") << label;
        }
    }
    // The last case left the loader on, and the settings carry over to the BIN.
    imageSettings.basicLoader = false;
    imageSettings.startAddress = 65535;
    const std::string bin = at("past.bin");
    run(kBin, {{"askSavePath", bin}, {"askText", "3"}});
    EXPECT_EQ(readFile(bin), codeBytes(0, 3)) << "a BIN holds no address";
}

TEST_F(SaveImage, StartAddressZeroWritesNothingAndSaysSo)
{
    for (const Kind& k : {kTap, kTzx}) {
        for (const char* answer : {"abc", "", "0"}) {
            const std::string file = at("zero.img");
            putFile(file, "kept");
            run(k,
                then(then({{"askSavePath", file}, {"messageBox", "Yes"}}, prompts(k, answer, "10", "HexBlock")),
                     {{"messageBox", "OK"}}));
            EXPECT_EQ(imageSettings.startAddress, 0) << answer;
            // The refusal waits until the name has been given, unlike a wrong size, which ends the
            // prompts at once.
            EXPECT_EQ(dialogs.calls.end()[-2], namePrompt(k, "HexBlock")) << answer;
            EXPECT_EQ(dialogs.calls.back(), errorBox("Start address is 0: no image written")) << answer;
            EXPECT_EQ(readFile(file), "kept") << answer;
        }
    }
    const std::string bin = at("zero.bin");
    run(kBin, {{"askSavePath", bin}, {"askText", "3"}});
    EXPECT_EQ(readFile(bin), codeBytes(0, 3)) << "BIN ignores the start address";
}

TEST_F(SaveImage, SettingsAreSharedByTheThreeKinds)
{
    codeLength = 10;
    const std::string tap = at("shared.tap");
    const std::string longName = "A long tape name";
    // The empty size answer stores 0, which the BIN prompt then offers; its answer 7 is offered to
    // the TZX in turn. The image path is handed from kind to kind in the same way.
    run(kTap, then({{"askSavePath", tap}}, prompts(kTap, "40000", "", longName)));
    EXPECT_EQ(imageSettings.tapeName, longName);

    run(kBin, {{"askSavePath", at("shared.bin")}, {"askText", "7"}});
    EXPECT_EQ(dialogs.calls, (std::vector<Call>{saveDialog(kBin, "c:\\" + tap), sizePrompt("0")}));

    const std::string tzx = at("shared.tzx");
    run(kTzx, then({{"askSavePath", tzx}}, prompts(kTzx, "40000", "7", longName)));
    EXPECT_EQ(dialogs.calls,
              (std::vector<Call>{saveDialog(kTzx, "c:\\" + at("shared.bin")), startPrompt("40000"), sizePrompt("7"),
                                 namePrompt(kTzx, longName)}));
    EXPECT_EQ(readFile(tzx), expectedImage(kTzx, "A long tap", 40000, 7));
    EXPECT_EQ(readFile(at("shared.bin")), codeBytes(0, 7));
}

} // namespace

// Escape at any prompt cancels the save: the chosen file is neither written
// nor emptied, and the settings keep the values they had before the command.
// An empty answer confirmed with Enter is still an answer.
TEST_P(SaveEachKind, EscapeInAPromptCancelsTheSave)
{
    const Kind k = GetParam();
    // This local hides the fixture's function of the same name, which is why the last part calls
    // this->prompts.
    const int prompts = isTape(k) ? 3 : 1;
    for (int escaped = 0; escaped < prompts; ++escaped) {
        imageSettings = ImageSettings{};
        // A path unlike the chosen one shows whether the command put the old one back.
        imageSettings.imagePath = at("before.img");
        codeLength = 30;
        const ImageSettings before = imageSettings;
        const std::string file = at("kept.img");
        putFile(file, "kept");
        Script script{{"askSavePath", file}, {"messageBox", "Yes"}};
        // Prompts before the escaped one get values that differ from the settings, so there is
        // something to undo: 32768 for the start address and 12 for the size.
        for (int p = 0; p < escaped; ++p)
            script.push_back({"askText", isTape(k) && p == 0 ? "32768" : "12"});
        // The final true makes this answer an Escape rather than an empty text.
        script.push_back({"askText", {}, {}, true});
        run(k, script);
        const std::string label = std::string(k.name) + " prompt " + std::to_string(escaped + 1);
        // Save dialog, overwrite question, the answered prompts and the escaped one: escaping the
        // third tape prompt gives 5 calls, so nothing is asked or reported afterwards.
        EXPECT_EQ(dialogs.calls.size(), 3u + static_cast<std::size_t>(escaped)) << label;
        EXPECT_EQ(readFile(file), "kept") << label;
        // The path goes back as well, whereas No to the overwrite question keeps the new one.
        EXPECT_EQ(imageSettings.imagePath, before.imagePath) << label;
        EXPECT_EQ(imageSettings.startAddress, before.startAddress) << label;
        EXPECT_EQ(imageSettings.tapeName, before.tapeName) << label;
        EXPECT_EQ(codeLength, 30) << label;
    }
    codeLength = 10;
    const std::string file = at("empty-answers.img");
    run(k, then({{"askSavePath", file}}, this->prompts(k, "24576", "", "")));
    EXPECT_EQ(codeLength, 0) << "an empty size confirmed with Enter reads as 0";
    EXPECT_EQ(readFile(file), expectedImage(k, "", 24576, 0));
}
