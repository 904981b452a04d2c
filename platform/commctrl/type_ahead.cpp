// The prefix typed into a list or a tree, and its test against an item's text.
#include "commctrl/type_ahead.h"

#include <algorithm>

#include "platform/text.h"
#include "platform/time.h"

namespace platform::commctrl {
namespace {

constexpr DWORD kPauseMs = 1000;

}  // namespace

bool TypeAhead::Add(WCHAR c) {
    if (c < u' ') return false;
    const DWORD now = GetTickCount();
    if (now - last_ > kPauseMs) {
        prefix_.clear();
        repeating_ = false;
    }
    if (c == u' ' && prefix_.empty()) return false;  // a space only continues a prefix
    prefix_.push_back(c);
    last_ = now;
    repeating_ = prefix_.size() > 1 && std::all_of(prefix_.begin(), prefix_.end(), [&](WCHAR typed) {
                     return EqualNoCase(std::u16string_view(&typed, 1), std::u16string_view(prefix_.data(), 1));
                 });
    return true;
}

bool TypeAhead::Matches(const std::u16string& text) const {
    const std::u16string_view wanted = Repeating() ? std::u16string_view(prefix_).substr(0, 1) : prefix_;
    return text.size() >= wanted.size() && EqualNoCase(std::u16string_view(text).substr(0, wanted.size()), wanted);
}

}  // namespace platform::commctrl
