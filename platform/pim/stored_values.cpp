// Values kept as stored until asked for.
#include "pim/stored_values.h"

#include <algorithm>
#include <bit>

namespace platform::pim {

// The number's two's-complement bits, cast back when read: -1 is kept as all ones and read as -1.
StoredValue StoredValues::Int(CEPROPID id, std::int64_t number) {
    return {id, StoredValue::Form::Int, 0, static_cast<std::uint64_t>(number)};
}

// bit_cast keeps every bit of the double, so -0.0 and NaN read back unchanged.
StoredValue StoredValues::Real(CEPROPID id, double real) {
    return {id, StoredValue::Form::Real, 0, std::bit_cast<std::uint64_t>(real)};
}

StoredValue StoredValues::Deferred(CEPROPID id, CEOID oid) { return {id, StoredValue::Form::Deferred, 0, oid}; }

StoredValue StoredValues::Ascii(CEPROPID id, std::string_view text) {
    // The offset is kept rather than a pointer, since a later append may move the buffer: with 10
    // bytes held, "abc" gets bits 10 and size 3.
    const StoredValue value{id, StoredValue::Form::Ascii, static_cast<std::uint32_t>(text.size()), ascii_.size()};
    ascii_.append(text);
    return value;
}

StoredValue StoredValues::Make(CEPROPID id, PropValue value) {
    made_.push_back(std::move(value));
    return {id, StoredValue::Form::Made, 0, made_.size() - 1};
}

// A made value is returned from made_ and scratch is left as it was; any other is written into
// scratch, which is then returned.
const PropValue& StoredValues::Value(const StoredValue& value, PropValue& scratch) const {
    switch (value.form) {
    case StoredValue::Form::Int: scratch = static_cast<std::int64_t>(value.bits); break;
    case StoredValue::Form::Real: scratch = std::bit_cast<double>(value.bits); break;
    case StoredValue::Form::Ascii: {
        // A text already in scratch is reused, so its capacity carries over from one value to the
        // next.
        auto* text = std::get_if<std::u16string>(&scratch);
        if (!text) text = &scratch.emplace<std::u16string>();
        // Resized and widened in place: assigning from bytes would make a copy first.
        const char* begin = ascii_.data() + value.bits;
        text->resize(value.size);
        std::copy(begin, begin + value.size, text->data());
        break;
    }
    case StoredValue::Form::Made: return made_[value.bits];
    case StoredValue::Form::Deferred: scratch = std::monostate{}; break;
    }
    return scratch;
}

void StoredValues::ReserveFor(std::size_t seen, std::size_t items) {
    // Nothing is reserved when no items were seen or none lie beyond them. With 100 items seen
    // holding 3000 runs and 1000 items in all, runs gets room for 30000 + 3750 = 33750.
    if (seen == 0 || items <= seen) return;
    const auto scaled = [&](std::size_t held) { return held * items / seen + held * items / seen / 8; };
    runs.reserve(scaled(runs.size()));
    ascii_.reserve(scaled(ascii_.size()));
}

PropValue StoredValues::Whole(const StoredValue& value) const {
    switch (value.form) {
    case StoredValue::Form::Int: return static_cast<std::int64_t>(value.bits);
    case StoredValue::Form::Real: return std::bit_cast<double>(value.bits);
    case StoredValue::Form::Ascii: {
        const char* begin = ascii_.data() + value.bits;
        return std::u16string(begin, begin + value.size);
    }
    case StoredValue::Form::Made: return made_[value.bits];
    case StoredValue::Form::Deferred: break;  // left in the store: only its reader can fetch it
    }
    return std::monostate{};
}

const StoredValue* FindStored(const StoredValue* first, std::size_t count, CEPROPID id) {
    const StoredValue* last = first + count;
    // A binary search, so the run must be in ascending identifier order; an empty run gives null.
    const StoredValue* it =
        std::lower_bound(first, last, id, [](const StoredValue& v, CEPROPID wanted) { return v.id < wanted; });
    return it != last && it->id == id ? it : nullptr;
}

}  // namespace platform::pim
