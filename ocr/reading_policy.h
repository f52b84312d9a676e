#pragma once

#include "reading_agreement.h"

#include <cstddef>
#include <optional>
#include <string>
#include <vector>

// Which reading of a line to keep, when lines are read again: the rules
// alone, apart from the recogniser that makes the readings.

// How much of the page's grain a line read again is smoothed away.
enum class Smoothing {
    AsScanned,
    Smoothed,      // the page smoothed over three pixels square
    SmoothedAgain, // and the line once more: fine grain read as dots and colons
};

// The ways a line is read again, alone: enlarged, smoothed or as scanned, as
// hex digits only or as any text.
struct ReadingAgain {
    float scale;
    Smoothing smoothing;
    bool hexOnly;
    // Hex digits and O: a worn 0 that Tesseract takes for an O is otherwise
    // dropped from a hex-only reading rather than read as 0.
    bool roundZero = false;
    // The line read at this height instead, if it is taller: reading hex
    // digits only, Tesseract drops the 0 and 9 of a crisp line 28 pixels
    // high and more (a clean page at 300 dpi) enlarged, not made smaller.
    // 0: read at scale.
    int lineHeight = 0;
};
// Measured on pages of three fonts and four levels of wear: each way settled
// lines that the ways before it did not. Tried in this order. The smoothed
// again came from spaced pairs on grainy paper, where the specks between the
// pairs were read as punctuation in every other way; the last three from worn
// and small print, where a 0 read as O was dropped from every hex-only
// reading, and where the page as scanned kept strokes that smoothing blurred.
// O in every hex-only way instead cost lines: a worn 9 was read as O there
// too, so those ways come last. The ways at a line height settled crisp
// large print that every enlarged way misread, and worn print at 200 dpi
// read a little smaller.
inline constexpr ReadingAgain kWaysAgain[] = {
    {2.0f, Smoothing::Smoothed, true},           {2.0f, Smoothing::AsScanned, true},
    {3.0f, Smoothing::Smoothed, true},           {2.0f, Smoothing::Smoothed, false},
    {3.0f, Smoothing::AsScanned, true},          {1.5f, Smoothing::Smoothed, true},
    {2.0f, Smoothing::SmoothedAgain, true},      {2.0f, Smoothing::Smoothed, true, true},
    {2.0f, Smoothing::AsScanned, true, true},    {3.0f, Smoothing::AsScanned, true, true},
    {1.0f, Smoothing::Smoothed, true, true, 16}, {1.0f, Smoothing::AsScanned, true, true, 16},
    {1.0f, Smoothing::Smoothed, true, true, 20}};

// How much larger a line box of this height is read in the way; 0 when the
// way is not for such a line (one already no taller than the way's height).
float lineScale(const ReadingAgain& way, int boxHeight);
// The paper kept around a line box of this height when it is read alone.
int lineMargin(const ReadingAgain& way, int boxHeight);

// The only characters of a listing line: decimal and hex digits and the
// spaces between fields; and with O, which a worn 0 is read as.
inline constexpr const char* kListingCharacters = "0123456789ABCDEF ";
inline constexpr const char* kLowerCaseListingCharacters = "0123456789abcdef ";
inline constexpr const char* kListingCharactersAndO = "0123456789ABCDEFO ";
inline constexpr const char* kLowerCaseListingCharactersAndO = "0123456789abcdefo ";

// The characters a hex-only way may read, in the listing's case.
const char* charactersRead(const ReadingAgain& way, bool lowerCase);

// Readings beyond each line's first reading again, for the whole page of
// this many lines read: a page of lines that look like a listing but never
// add up (a hex dump, say) costs at most this many more, which kept such a
// page of 17 lines within 1.7 times Tesseract's own time. Two a line left
// the last lines of a worn page with no reading beyond their first.
std::size_t readingsAgainBeyondFirst(std::size_t lines);

// How far the recogniser's own confidence in a reading is believed. Joined
// dots are misread alike in every way they are read, and confidently (8 for
// B, 0 for D, 6 for E): there only readings that give the same values count.
enum class Confidence { Believed, Doubted };

// One line's readings again, weighed as they come. A line is read again when
// its first reading is in doubt or fails its checksum, and it may be a
// listing line. The ways are tried until one settles the reading; the first
// reading again is kept otherwise. A reading that adds up where the first
// did not is kept too, but the search goes on while it is unsure: another
// reading with the same values makes it sure.
class LineSettlement {
public:
    // With the confidence doubted, every listing line is read again as if
    // in doubt, a reading again is sure only when another gives its values,
    // and one that is not sure is kept without its text: no repair may
    // stand on it.
    LineSettlement(std::string firstReading, bool inDoubt, Confidence confidence = Confidence::Believed);

    // Whether the line is to be read again at all.
    bool wanted() const { return wanted_; }
    // Whether one more reading may be made, taking it from the page's
    // readings beyond the first (shared by all its lines).
    bool mayReadAgain(std::size_t& moreReadings) const;
    // Weighs one more reading of the line.
    void consider(SecondReading again);
    // No further reading is wanted: this one decides.
    bool settled() const { return settled_; }

    // Every reading again made of the line, in order.
    const std::vector<std::string>& readings() const { return readings_; }
    // The reading again kept for the line, if any was made.
    const std::optional<SecondReading>& kept() const { return kept_; }
    // The first reading of a line read again stays in doubt: no reading
    // again gave its values.
    bool doubtful() const;

private:
    // How many other readings must give a reading's values for it to stand.
    long readingsToAgree() const;

    std::string first_;
    bool confidenceBelieved_;
    bool inDoubt_;
    bool wanted_;
    // The first reading adds up but is in doubt: only a reading again that
    // gives the same values settles it.
    bool passedInDoubt_;
    bool keptAddsUp_ = false;
    bool settled_ = false;
    long agreeingWithFirst_ = 0; // readings again with the first reading's values
    std::vector<std::string> readings_;
    std::optional<SecondReading> kept_;
};
