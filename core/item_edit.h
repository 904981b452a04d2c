// What an item held when its editor opened, kept beside the fields the editor edits. Every editor
// saves through it: Done writes a field only when the user changed it, and an item with no change
// not at all, so opening an item and pressing Done leaves the store as it was. A value the editor
// cannot show (a pattern no choice names, a category no row lists) thus survives an unchanged Done.
#pragma once

#include <optional>

// Fields: the editor's own record of what it edits, compared field by field (operator==).
template <class Fields>
class ItemEdit {
public:
    // A new item: every field is the user's to write.
    void BeginNew() { opened_.reset(); }
    // An existing item, as its editor loaded it.
    void Begin(const Fields& loaded) { opened_ = loaded; }

    bool IsNew() const { return !opened_; }

    // Whether the user changed any of the named fields (always, for a new item).
    template <class... Members>
    bool Changed(const Fields& now, Members Fields::*... members) const {
        if (!opened_) return true;
        return ((!((*opened_).*members == now.*members)) || ...);
    }

    // Whether the user changed anything at all.
    bool AnyChanged(const Fields& now) const { return !opened_ || !(*opened_ == now); }

    // What the item held when the editor opened; null for a new item.
    const Fields* Opened() const { return opened_ ? &*opened_ : nullptr; }

private:
    std::optional<Fields> opened_;
};
