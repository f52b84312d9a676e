#include "reading_policy.h"

#include "reading_doubt.h"

#include <algorithm>
#include <utility>

const char* charactersRead(const ReadingAgain& way, bool lowerCase)
{
    if (way.roundZero)
        return lowerCase ? kLowerCaseListingCharactersAndO : kListingCharactersAndO;
    return lowerCase ? kLowerCaseListingCharacters : kListingCharacters;
}

float lineScale(const ReadingAgain& way, int boxHeight)
{
    if (way.lineHeight == 0)
        return way.scale;
    if (boxHeight <= way.lineHeight)
        return 0;
    return static_cast<float>(way.lineHeight) / static_cast<float>(boxHeight);
}

int lineMargin(const ReadingAgain& way, int boxHeight)
{
    // Six pixels do for lines that are enlarged; a line made smaller keeps
    // half its height of paper on each side, or its first digit is dropped.
    constexpr int kMargin = 6;
    return way.lineHeight ? std::max(kMargin, boxHeight / 2) : kMargin;
}

std::size_t readingsAgainBeyondFirst(std::size_t lines)
{
    return 3 * lines;
}

LineSettlement::LineSettlement(std::string firstReading, bool inDoubt, Confidence confidence)
    : first_(std::move(firstReading)), confidenceBelieved_(confidence == Confidence::Believed),
      inDoubt_(inDoubt || !confidenceBelieved_)
{
    // A line that fails its checksum is read again too: a repair of it
    // stands only when a reading again gives the repaired values. Lines of
    // other text are not, so a page of prose costs no more time.
    const bool addsUpAsRead = sumMatchesChecksum(first_);
    wanted_ = (inDoubt_ || !addsUpAsRead) && looksLikeListingLine(first_);
    passedInDoubt_ = inDoubt_ && addsUpAsRead;
}

bool LineSettlement::mayReadAgain(std::size_t& moreReadings) const
{
    if (readings_.empty())
        return true;
    if (moreReadings == 0)
        return false;
    --moreReadings;
    return true;
}

void LineSettlement::consider(SecondReading again)
{
    const bool addsUp = !passedInDoubt_ && sumMatchesChecksum(again.text);
    again.sure = (again.sure && confidenceBelieved_)
        || (addsUp && std::any_of(readings_.begin(), readings_.end(), [&](const std::string& earlier) {
               return readingsAgree(earlier, again.text);
           }));
    readings_.push_back(again.text);
    settled_ = passedInDoubt_ ? readingsAgree(first_, again.text) : addsUp && again.sure;
    if (!kept_ || settled_ || (addsUp && !keptAddsUp_)) {
        kept_ = std::move(again);
        keptAddsUp_ = addsUp;
    }
    if (!confidenceBelieved_ && !passedInDoubt_ && !kept_->sure)
        kept_->text.clear();
}

bool LineSettlement::doubtful() const
{
    return wanted_ && inDoubt_ && !(kept_ && readingsAgree(first_, kept_->text));
}
