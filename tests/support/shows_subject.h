// Whether a line a view drew shows an item's subject: whole, or its start cut with "..." where the
// room ends; with `firstLine`, also its start without the dots where the subject wraps. A cut start
// names the subject only from `minHead` characters on.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace testsupport {

inline bool ShowsSubject(std::u16string_view drawn, std::u16string_view subject, std::size_t minHead = 4,
                         bool firstLine = false) {
    if (drawn == subject) return true;
    constexpr std::u16string_view kDots = u"...";
    const bool cut = drawn.size() > kDots.size() && drawn.ends_with(kDots);
    if (!cut && !firstLine) return false;
    if (cut) drawn.remove_suffix(kDots.size());
    while (!drawn.empty() && drawn.back() == u' ') drawn.remove_suffix(1);
    return drawn.size() >= minHead && subject.starts_with(drawn);
}

}  // namespace testsupport
