// The restriction language of item collections: conditions [Property] op "value" joined with AND and
// OR (AND binding first) and grouped with brackets. Dates are written "MM/DD/YYYY" or in the device's
// short-date format, optionally followed by a time ("10:30", "2:00 PM").
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "pim/item_fields.h"

namespace platform::pim {

struct Restriction;

// Null when the text is not a valid restriction for the kind.
std::shared_ptr<const Restriction> ParseRestriction(std::u16string_view text, ItemKind kind);

// An occurrence's own start (also in whole minutes) and length, which stand for its series'.
struct OccurrenceTimes {
    DATE start = 0;
    std::int64_t startMinutes = 0;
    LONG duration = 0;
};
bool Matches(const Restriction& r, const ItemData& item, const OccurrenceTimes* occurrence = nullptr);

// The span [from, to) that the restriction demands of [Start] in every match, when it does; `all`
// when that is all it demands ([Start] >= and < conditions joined by AND), so that a start in the
// span, to the minute, matches.
struct StartBounds {
    DATE from = -1e9;
    DATE to = 1e9;
    bool all = false;
};
std::optional<StartBounds> RequiredStartBounds(const Restriction& r);

// A date text as restrictions read it.
std::optional<DATE> ParseRestrictionDate(std::u16string_view text);

}  // namespace platform::pim
