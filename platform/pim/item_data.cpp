// Property access of one PIM item and the category text.
#include "pim/item_data.h"

#include <unordered_set>

#include "platform/text.h"

namespace platform::pim {

const std::vector<BYTE>* ItemData::Bytes(CEPROPID id) const {
    const auto it = props.find(id);
    return it == props.end() ? nullptr : std::get_if<std::vector<BYTE>>(&it->second);
}

// An empty text erases the property instead of storing it, so Has and TextView then report no
// value.
void ItemData::SetText(CEPROPID id, std::u16string v) {
    if (v.empty())
        props.erase(id);
    else
        props[id] = std::move(v);
}

std::u16string JoinCategories(const std::vector<std::u16string>& names) {
    std::u16string text;
    for (const auto& name : names) {
        // The separator goes before every name but the first: {"Work", "Home"} gives "Work, Home",
        // and an empty list gives empty text.
        if (!text.empty()) text += u", ";
        text += name;
    }
    return text;
}

std::vector<std::u16string> SplitCategories(std::u16string_view text) {
    std::vector<std::u16string> names;
    AddCategories(names, text);
    return names;
}

void AddCategories(std::vector<std::u16string>& names, std::u16string_view text) {
    // The names taken so far, folded: a text of many names is not compared name by name with all.
    std::unordered_set<std::u16string> seen;
    seen.reserve(names.size());
    // Names already in the list are folded in first, so text repeating one of them adds nothing.
    for (const std::u16string& name : names) seen.insert(FoldCase(name));
    std::size_t pos = 0;
    // The `<=` lets the piece after the last comma be read. For "a, b", the comma at 1 gives "a"
    // and pos 2; with no comma left, comma is 4, giving "b" and pos 5, which ends the loop.
    while (pos <= text.size()) {
        std::size_t comma = text.find(u',', pos);
        if (comma == std::u16string_view::npos) comma = text.size();
        std::u16string_view name = text.substr(pos, comma - pos);
        while (!name.empty() && (name.front() == u' ' || name.front() == u'\t')) name.remove_prefix(1);
        while (!name.empty() && (name.back() == u' ' || name.back() == u'\t')) name.remove_suffix(1);
        // A folded repeat fails the insert, so "Work, work" keeps only "Work".
        if (!name.empty() && seen.insert(FoldCase(name)).second) names.emplace_back(name);
        pos = comma + 1;
    }
}

}  // namespace platform::pim
