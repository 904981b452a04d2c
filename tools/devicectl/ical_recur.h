// The starts a series' recurrence rules give, and how the store keeps them: as one or more patterns
// (several where one cannot say it: lists, other week starts, the 31st of the months that have one),
// or date by date, or, where neither gives the same dates, the first start alone and why.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "devicectl/ical_rule.h"
#include "pim/item_data.h"

namespace devicectl {

// Calls `visit` with each start the rule gives from `start` on, in order, up to `last` and while it
// returns true; times are wall seconds of the series' clock. The rule's UNTIL is the caller's `last`.
void ExpandRecur(const Recur& rule, std::int64_t start, std::int64_t last, const std::function<bool(std::int64_t)>& visit);

struct BoundRule {
    Recur rule;
    std::int64_t last = 0;  // the last start it may give (its UNTIL on the series' clock)
};

struct StoredRule {
    struct Pattern {
        platform::pim::RecurrenceData pattern;  // OLE days of the series' clock
        std::vector<std::int64_t> skipped;      // its days the rules do not give (29 February in other years)
    };
    std::vector<Pattern> patterns;
    std::vector<std::int64_t> dates;  // starts kept one by one, the series' start among them
    std::string changed;              // not empty: the store keeps the first date alone (of `dates`), and why
};

// Where the store keeps a start of the rules: on another day for a to-do, whose rule gives its starts
// and whose pattern the store keeps on its due dates. Times are wall seconds; the time of day stays.
using KeptAt = std::function<std::int64_t(std::int64_t)>;

// The series' start and the starts of its rules (their union, as the file means it), kept as the store
// can, each where `keptAt` keeps it (none: where it is). Every start of a pattern has the start's time
// of day.
StoredRule StoreRules(const std::vector<BoundRule>& rules, std::int64_t start, const KeptAt& keptAt = {});

// The starts the rules give together from `start` through `last` (wall seconds of the series' clock),
// in order and each once: the first `most` of them.
std::vector<std::int64_t> RuleStarts(const std::vector<BoundRule>& rules, std::int64_t start, std::int64_t last,
                                     std::size_t most);

// The last day the store keeps (4500-12-31) as wall seconds: no rule is followed past it.
std::int64_t LastStoredWall();

}  // namespace devicectl
