/*
 * Saves a two-line listing as a TAP file through the main window, with every dialog answered from
 * a script, and then reads the file back with libspectrum. The questions asked are checked first,
 * then the header block, then the data block. The window has to pass its autocheck before the save
 * is triggered, and the answers are queued before either command runs.
 */
#include "code_buffer.h"
#include "editor_lines.h"
#include "listing_editor.h"
#include "qt_test_main.h"
#include "shell_test_support.h"

#include <QAction>
#include <QTest>

#include <libspectrum.h>

namespace {

// The data of each block of a tape image, as libspectrum reads it.
std::vector<std::string> tapeBlocks(const std::string& image, bool& allRom)
{
    std::vector<std::string> blocks;
    allRom = true;
    // A failed start gives no blocks while allRom stays true, so the caller has to check the block
    // count as well.
    if (libspectrum_init() != LIBSPECTRUM_ERROR_NONE)
        return blocks;
    libspectrum_tape* tape = libspectrum_tape_alloc();
    const auto* bytes = reinterpret_cast<const libspectrum_byte*>(image.data());
    if (libspectrum_tape_read(tape, bytes, image.size(), LIBSPECTRUM_ID_TAPE_TAP, nullptr) == LIBSPECTRUM_ERROR_NONE) {
        libspectrum_tape_iterator it;
        for (libspectrum_tape_block* b = libspectrum_tape_iterator_init(&it, tape); b;
             b = libspectrum_tape_iterator_next(&it)) {
            allRom = allRom && libspectrum_tape_block_type(b) == LIBSPECTRUM_TAPE_BLOCK_ROM;
            const auto* data = reinterpret_cast<const char*>(libspectrum_tape_block_data(b));
            // The explicit length keeps zero bytes, and the copy outlives the tape, which is freed
            // below.
            blocks.emplace_back(data, libspectrum_tape_block_data_length(b));
        }
    }
    libspectrum_tape_free(tape);
    return blocks;
}

// Low byte first: 00 80 gives 0x8000, 32768. The casts stop a byte of 0x80 or above from being
// sign-extended. The caller makes sure that at + 1 is inside the block.
int word(const std::string& block, std::size_t at)
{
    return static_cast<uint8_t>(block[at]) | static_cast<uint8_t>(block[at + 1]) << 8;
}

// The last byte of a block is the XOR of those before it, so XORing the whole block gives 0. An
// empty block passes too, hence the size checks before each call.
bool parityIsZero(const std::string& block)
{
    uint8_t x = 0;
    for (char c : block)
        x ^= static_cast<uint8_t>(c);
    return x == 0;
}

} // namespace

class SaveTapTest : public QObject {
    Q_OBJECT

private slots:
    void savedTapReadsBackWithLibspectrum()
    {
        QTemporaryDir dir;
        TestWindow t;
        t.window.show();
        setEditorLines(*t.window.editor(), {"1 3E0232FE5C21005C3600 639", "2 0102030405060708090A 55"});
        const std::string tap = pathIn(dir, "game.tap");
        // Answers are used in the order queued: the autocheck's message first, then path, start
        // address, length and name for the save.
        t.dialogs.answerMessage(MessageAnswer::Ok);
        t.dialogs.answerSavePath(tap);
        t.dialogs.answerText("32768");
        t.dialogs.answerText("20");
        t.dialogs.answerText("GAME");

        t.window.commandAction(Command::StartAutocheck)->trigger();
        QVERIFY(t.window.commandAction(Command::SaveTap)->isEnabled());
        t.window.commandAction(Command::SaveTap)->trigger();

        QVERIFY2(t.dialogs.allAnswered(), t.dialogs.problems().c_str());
        const auto& asked = t.dialogs.calls;
        QCOMPARE(asked.size(), std::size_t(5));
        QCOMPARE(asked[1].title, std::string("Save TAP file"));
        QCOMPARE(asked[1].text, std::string("c:\\C:\\Code_File.tap"));
        QCOMPARE(asked[1].extra, std::string("TAP files | *.tap"));
        // The offered start differs from the 32768 answered, so the header check below shows that
        // the answer was used.
        QCOMPARE(asked[2].extra, std::string("24576"));
        QCOMPARE(asked[3].extra, std::string("20"));
        QCOMPARE(asked[4].text, std::string("Please enter In-TAP file name"));
        QCOMPARE(asked[4].extra, std::string("HexBlock"));

        bool allRom = false;
        const std::vector<std::string> blocks = tapeBlocks(readBytes(tap), allRom);
        QCOMPARE(blocks.size(), std::size_t(2));
        QVERIFY(allRom);

        const std::string& header = blocks[0];
        // Flag byte, 17 header bytes and parity byte.
        QCOMPARE(header.size(), std::size_t(19));
        QCOMPARE(int(header[0]), 0);
        QCOMPARE(int(header[1]), 3);
        QCOMPARE(header.substr(2, 10), std::string("GAME      "));
        QCOMPARE(word(header, 12), 20);
        QCOMPARE(word(header, 14), 32768);
        QVERIFY(parityIsZero(header));

        const std::string& data = blocks[1];
        QCOMPARE(data.size(), std::size_t(22));
        QCOMPARE(uint8_t(data[0]), uint8_t(0xFF));
        // The length is given because the seventh byte is zero, where a plain C string would end.
        const std::string expected("\x3E\x02\x32\xFE\x5C\x21\x00\x5C\x36\x00\x01\x02\x03\x04\x05\x06\x07\x08\x09\x0A",
                                   20);
        QCOMPARE(data.substr(1, 20), expected);
        QVERIFY(parityIsZero(data));
    }
};

MOLTARA_QT_TEST(SaveTapTest)
#include "shell_save_tap_test.moc"
