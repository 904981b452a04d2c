// Property values of many items held as SQLite gave them, for the database volume: numbers and
// ASCII texts stay as stored (a text's bytes in one buffer for all), so that a value nobody asks
// for is never made into a PropValue; any other value is made whole when read from the store.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "pim/item_data.h"

namespace platform::pim {

struct StoredValue {
    // Deferred: a long text left in the store, read only when asked for (its item's OID in bits).
    enum class Form : std::uint8_t { Int, Real, Ascii, Made, Deferred };
    CEPROPID id = 0;
    Form form = Form::Int;
    std::uint32_t size = 0;  // Ascii: its length
    std::uint64_t bits = 0;  // Int: the number; Real: its bits; Ascii: where its bytes begin; Made: its index
};

class StoredValues {
public:
    static StoredValue Int(CEPROPID id, std::int64_t number);
    static StoredValue Real(CEPROPID id, double real);
    static StoredValue Deferred(CEPROPID id, CEOID oid);
    StoredValue Ascii(CEPROPID id, std::string_view text);
    StoredValue Make(CEPROPID id, PropValue value);

    // The value whole: a made one as it is kept, any other made in `scratch`, whose buffers a
    // caller reuses from one value to the next; a deferred one is empty (its reader asks the store).
    const PropValue& Value(const StoredValue& value, PropValue& scratch) const;
    // Room for the values of `items` items when the first `seen` of them took what is held now,
    // with an eighth more.
    void ReserveFor(std::size_t seen, std::size_t items);

    // The value whole, made anew.
    PropValue Whole(const StoredValue& value) const;

    // Each item's values are a run of these in identifier order.
    std::vector<StoredValue> runs;

private:
    std::string ascii_;
    std::vector<PropValue> made_;
};

// A run's value of that identifier; null when it has none.
const StoredValue* FindStored(const StoredValue* first, std::size_t count, CEPROPID id);

}  // namespace platform::pim
