#pragma once

#include "check_options.h"
#include "listing_check.h"

#include <functional>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

// A listing's report is kept whole only while it is short: past about
// limitBytes of report the collector keeps nothing more and is full, and
// the report is then written part by part as the check runs again.

// Collects into the result as ResultCollector does while the report stays
// under limitBytes, counting the name (nameBytes) on each of its lines.
// Rewritten lines are kept only when asked, and then every one: they are the
// listing to write.
class BoundedCollector : public ListingSink {
public:
    BoundedCollector(ListingResult& result, std::size_t nameBytes, bool keepRewritten,
                     std::size_t limitBytes = std::size_t(1) << 20)
        : result_(result)
        , nameBytes_(nameBytes)
        , keepRewritten_(keepRewritten)
        , left_(limitBytes)
    {
    }
    void fault(LineFault fault) override;
    void repair(LineRepair repair) override;
    void hint(LineRepair hint) override;
    void rewrite(RewrittenLine line) override;
    bool full() const { return full_; }

private:
    bool room(std::size_t textBytes);

    ListingResult& result_;
    std::size_t nameBytes_;
    bool keepRewritten_;
    std::size_t left_;
    bool full_ = false;
};

// The check run again from the start, handing what it finds to sink.
using CheckAgain = std::function<void(ListingSink& sink)>;

// The report of a listing whose collector was full, byte for byte as
// textReport or jsonReport would give it, each line or array element written
// to out as the check hands it over. figures are the first check's; a page
// that continues a listing has onlyFault in place of every fault.
void streamReport(const std::string& name, const ToolOptions& options, const ListingResult& figures,
                  const std::optional<LineFault>& onlyFault, const std::vector<std::string>& unread,
                  const CheckAgain& check, std::ostream& out);
