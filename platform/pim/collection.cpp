// Item collections: the items of a folder as a numbered list, narrowed by Restrict (with each
// occurrence of a series as an element of its own when IncludeRecurrences is set) and ordered by Sort.
// The list is taken when the collection is made (a whole folder's, while a read for later holds the
// store, at its first use: a month's query needs none); elements deleted since then give E_FAIL.
//
// The items are read as a set (a restricted list with its query, a whole folder once it is walked)
// and handed out from what was read while this process has committed no change since; after one,
// each element is read again from the store.
#include <algorithm>
#include <optional>
#include <utility>

#include "pim/fail_points.h"
#include "pim/item_core.h"
#include "pim/item_fields.h"
#include "pim/objects.h"
#include "pim/range_selection.h"
#include "pim/restriction.h"
#include "platform/text.h"

namespace platform::pim {
namespace {

// A folder walked element by element is read whole from the second element on.
constexpr int kMissesBeforeWholeRead = 1;

// An item of a set read without what it leaves in the store (a contact's picture): an element
// handed out reads that then, so that the set never holds every contact's picture.
bool HoldsValuesLeft(const ItemData& item) {
    return std::any_of(item.props.begin(), item.props.end(),
                       [](const auto& entry) { return std::holds_alternative<std::monostate>(entry.second); });
}

class Collection final : public ComObject<IPOutlookItemCollection> {
public:
    // A whole folder's items, by OID in the folder's order (none: taken when first needed).
    Collection(IPOutlookApp* app, std::shared_ptr<Store> store, ItemKind kind, std::optional<std::vector<CEOID>> oids)
        : Collection(app, std::move(store), kind, {}, true) {
        folderPending_ = !oids;
        if (oids) folderOids_ = std::move(*oids);
    }
    Collection(IPOutlookApp* app, std::shared_ptr<Store> store, ItemKind kind, std::vector<Element> elements,
               bool wholeFolder, std::uint64_t readAt = 0, std::vector<OccurrenceAt> occurrences = {},
               std::shared_ptr<const ReadItems> read = nullptr)
        : store_(std::move(store)), kind_(kind), elements_(std::move(elements)),
          occurrences_(std::move(occurrences)), read_(std::move(read)), wholeFolder_(wholeFolder), readAt_(readAt) {
        if (app) app->AddRef();
        app_ = ComPtr<IPOutlookApp>(app);
    }

    ~Collection() override {
        pool_->Close();
        KeepSelectionMemory(elements_, occurrences_);
    }

    HRESULT QueryInterface(REFIID iid, void** out) override {
        return Answer(iid, out, {{&IID_IPOutlookItemCollection, static_cast<IPOutlookItemCollection*>(this)}});
    }

    HRESULT Add(IDispatch** item) override {
        if (!item) return E_POINTER;
        auto state = std::make_shared<ItemState>();
        state->store = store_;
        state->app = app_;
        state->SetData(NewItem(kind_));
        *item = NewItemObject(std::move(state));
        return S_OK;
    }
    HRESULT get_Count(int* count) override {
        if (!count) return E_POINTER;
        *count = static_cast<int>(Elements().size());
        return S_OK;
    }
    HRESULT Item(int index, IDispatch** item) override {
        if (!item) return E_POINTER;
        *item = nullptr;
        if (const HRESULT injected = InjectedFailure("IPOutlookItemCollection::Item"); FAILED(injected))
            return injected;
        if (index < 1 || static_cast<std::size_t>(index) > Elements().size()) return E_INVALIDARG;
        const auto at = static_cast<std::size_t>(index - 1);
        const Element& e = elements_[at];
        if (at + 2 < elements_.size()) PrefetchValues(elements_[at + 2].item);
        if (at + 4 < elements_.size()) PrefetchRecord(elements_[at + 4].item);
        // An object the holder of an earlier element let go of is handed out again, its state cleared.
        KeptItem* const kept = pool_->Take();
        std::shared_ptr<ItemState> made;
        if (!kept) {
            // Every member is set by its own initializer: the state is not zeroed first.
            made = std::make_shared_for_overwrite<ItemState>();
            made->store = store_;
            made->app = app_;
        }
        ItemState* const state = kept ? &kept->KeptState() : made.get();
        bool asSelected = false;  // the element hands out the read it was selected from
        // An item of the folder's whole read is made into the element's own object, which frees it
        // with itself: a walk over the folder holds one item at a time.
        if (const std::optional<std::size_t> place = Kept(e)) {
            ItemData data = whole_->Whole(*place, kind_);
            store_->ReadValuesLeft(data);
            state->SetData(std::move(data));
        } else {
            std::shared_ptr<const ItemData> data = Stored(e);
            if (!data) {
                if (kept && !pool_->Keep(kept)) kept->End();
                return E_FAIL;
            }
            asSelected = data.get() == e.item;
            if (HoldsValuesLeft(*data)) {
                ItemData own = *data;
                store_->ReadValuesLeft(own);
                state->SetData(std::move(own));
            } else {
                state->ShareData(std::move(data));
            }
        }
        if (e.occurrence >= 0) {
            const OccurrenceAt& o = occurrences_[static_cast<std::size_t>(e.occurrence)];
            // Its own values as the series now holds them (one saved since the list was read): found
            // when it was selected while it hands out that read, else looked for.
            const auto& changed = state->Data().exceptions;
            const ExceptionData* own = nullptr;
            if (asSelected) {
                if (o.changed >= 0) own = &changed[static_cast<std::size_t>(o.changed)];
            } else {
                const auto found = std::find_if(changed.begin(), changed.end(),
                                                [&o](const ExceptionData& x) { return x.originalDay == o.originalDay; });
                if (found != changed.end()) own = &*found;
            }
            ExceptionData& values = own ? state->occurrence.emplace(*own) : state->occurrence.emplace();
            values.originalDay = o.originalDay;
            values.start = o.start;
            values.duration = o.duration;
        }
        *item = kept ? kept->HandOut(pool_) : NewItemObject(std::move(made), pool_);
        return S_OK;
    }
    HRESULT Remove(int index) override {
        if (index < 1 || static_cast<std::size_t>(index) > Elements().size()) return E_INVALIDARG;
        const HRESULT hr = store_->Delete(elements_[static_cast<std::size_t>(index - 1)].oid);
        if (SUCCEEDED(hr)) elements_.erase(elements_.begin() + (index - 1));
        return hr;
    }
    HRESULT Restrict(LPCWSTR text, IPOutlookItemCollection** items) override {
        if (!items) return E_POINTER;
        *items = nullptr;
        if (const HRESULT injected = InjectedFailure("IPOutlookItemCollection::Restrict"); FAILED(injected))
            return injected;
        if (!text) return E_INVALIDARG;
        std::u16string source;
        for (const WCHAR* p = text; *p; ++p) source += *p;
        const auto restriction = ParseRestriction(source, kind_);
        if (!restriction) return E_INVALIDARG;
        const std::uint64_t readAt = store_->ChangeCount();
        Selection selected = Select(source, *restriction);
        *items = new Collection(app_.Get(), store_, kind_, std::move(selected.elements), false, readAt,
                                std::move(selected.occurrences), std::move(selected.read));
        return S_OK;
    }
    HRESULT Sort(LPCWSTR property, VARIANT_BOOL descending) override {
        std::u16string name;
        for (const WCHAR* p = property; p && *p; ++p)
            if (*p != u'[' && *p != u']') name += *p;
        const FieldInfo* field = FindField(name, kind_);
        if (!field) return E_INVALIDARG;
        std::vector<std::pair<PropValue, Element>> keyed;
        keyed.reserve(Elements().size());
        ReadWholeFolder();
        for (Element& e : elements_) {
            PropValue key;
            if (e.occurrence >= 0 && field->id == PIMPR_START)
                key = occurrences_[static_cast<std::size_t>(e.occurrence)].start;
            else if (const std::optional<std::size_t> place = Kept(e)) {
                // Only what the key needs is made (an end from the start and duration).
                const CEPROPID used[] = {field->id, PIMPR_START, PIMPR_DURATION};
                key = FieldValue(whole_->Whole(*place, kind_, used), field->id);
            } else if (const auto data = Stored(e)) key = FieldValue(*data, field->id);
            keyed.emplace_back(std::move(key), std::move(e));
        }
        auto less = [](const PropValue& a, const PropValue& b) {
            const auto* sa = std::get_if<std::u16string>(&a);
            const auto* sb = std::get_if<std::u16string>(&b);
            if (sa && sb) return CompareNoCase(*sa, *sb) < 0;
            return a < b;
        };
        std::stable_sort(keyed.begin(), keyed.end(), [&](const auto& x, const auto& y) {
            return descending ? less(y.first, x.first) : less(x.first, y.first);
        });
        elements_.clear();
        for (auto& [key, e] : keyed) elements_.push_back(std::move(e));
        return S_OK;
    }
    HRESULT get_IncludeRecurrences(VARIANT_BOOL* include) override {
        if (!include) return E_POINTER;
        *include = includeRecurrences_ ? VARIANT_TRUE : VARIANT_FALSE;
        return S_OK;
    }
    HRESULT put_IncludeRecurrences(VARIANT_BOOL include) override {
        includeRecurrences_ = include != 0;
        return S_OK;
    }
    HRESULT get_Application(IPOutlookApp** app) override {
        if (!app) return E_POINTER;
        *app = app_.Get();
        if (*app) (*app)->AddRef();
        return *app ? S_OK : E_FAIL;
    }

private:
    // The elements, made from the folder's OIDs when first needed (a month's query needs none).
    std::vector<Element>& Elements() {
        if (std::exchange(folderPending_, false)) folderOids_ = store_->OidsInFolderOrder(kind_);
        if (!folderOids_.empty()) {
            elements_.reserve(folderOids_.size());
            for (const CEOID oid : folderOids_) elements_.push_back({oid, -1, nullptr});
            folderOids_ = {};
        }
        return elements_;
    }

    // The element's item as the store holds it: what was read with the list while this process has
    // saved nothing since, else read again. Null when it is no longer stored.
    std::shared_ptr<const ItemData> Data(const Element& e) {
        if (const std::optional<std::size_t> place = Kept(e))
            return std::make_shared<const ItemData>(whole_->Whole(*place, kind_));
        return Stored(e);
    }

    // The element's place in the folder's whole read while this process has saved nothing since
    // it; none for an item not read so. A folder walked element by element is read whole from
    // its second element on.
    std::optional<std::size_t> Kept(const Element& e) {
        if (wholeFolder_ && !wholeRead_ && misses_++ >= kMissesBeforeWholeRead) ReadWholeFolder();
        if (!whole_ || readAt_ != store_->ChangeCount()) return std::nullopt;
        const auto it = std::lower_bound(wholeOids_.begin(), wholeOids_.end(), e.oid);
        if (it == wholeOids_.end() || *it != e.oid) return std::nullopt;
        return static_cast<std::size_t>(it - wholeOids_.begin());
    }

    // What was read with a restricted list while this process has saved nothing since, else read again.
    std::shared_ptr<const ItemData> Stored(const Element& e) {
        if (e.item && readAt_ == store_->ChangeCount()) return std::shared_ptr<const ItemData>(read_, e.item);
        std::optional<ItemData> loaded = store_->Load(e.oid);
        if (!loaded) return nullptr;
        return std::make_shared<const ItemData>(std::move(*loaded));
    }

    // Reads every item of the folder in one pass (again when this process saved since), its
    // values kept as stored: each item is made whole only when an element hands it out.
    void ReadWholeFolder() {
        if (!wholeFolder_ || (wholeRead_ && readAt_ == store_->ChangeCount())) return;
        wholeRead_ = true;
        readAt_ = store_->ChangeCount();
        whole_ = std::make_unique<const FlatItems>(store_->LoadFlat(kind_));
        // The items come in OID order, the elements in the folder's: each is found by its OID in a
        // list of the OIDs alone, which stays in the cache where the items would not.
        wholeOids_.clear();
        wholeOids_.reserve(whole_->items.size());
        for (const FlatItem& item : whole_->items) wholeOids_.push_back(item.oid);
    }

    Selection Select(const std::u16string& text, const Restriction& restriction) {
        const std::optional<StartBounds> bounds = kind_ == ItemKind::Appointment ? RequiredStartBounds(restriction)
                                                                                  : std::nullopt;
        ReadItems candidates;
        if (wholeFolder_ && bounds) {
            RangeItems range = store_->LoadRange(kind_, bounds->from, bounds->to);
            // A month's list read ahead comes selected as it was read, when it was selected alike.
            if (range.selected && range.selectedFor == text && includeRecurrences_) return std::move(*range.selected);
            candidates = RangeCandidates(std::move(range));
        } else {
            ReadWholeFolder();
            for (const Element& e : Elements()) {
                if (e.occurrence >= 0) continue;
                if (std::shared_ptr<const ItemData> item = Data(e)) candidates.push_back(std::move(item));
            }
        }
        return *SelectElements(std::move(candidates), restriction, bounds, includeRecurrences_, kind_);
    }

    ComPtr<IPOutlookApp> app_;
    std::shared_ptr<Store> store_;
    ItemKind kind_;
    std::shared_ptr<ItemPool> pool_ = std::make_shared<ItemPool>();  // the elements' objects let go of
    std::vector<Element> elements_;
    std::vector<OccurrenceAt> occurrences_;  // of a restricted list's elements, in their order
    std::shared_ptr<const ReadItems> read_;  // what a restricted list's elements point into
    std::vector<CEOID> folderOids_;  // a whole folder's elements not yet made
    bool folderPending_ = false;     // nor its OIDs taken
    bool wholeFolder_;
    std::unique_ptr<const FlatItems> whole_;  // the folder's whole read
    std::vector<CEOID> wholeOids_;            // its items' OIDs, in its order
    std::uint64_t readAt_ = 0;  // the store's change count when the elements' items were read
    bool wholeRead_ = false;
    int misses_ = 0;
    bool includeRecurrences_ = false;
};

}  // namespace

IPOutlookItemCollection* NewCollection(IPOutlookApp* app, std::shared_ptr<Store> store, ItemKind kind) {
    std::optional<std::vector<CEOID>> oids = store->OidsInFolderOrderUnlessReadForLater(kind);
    return new Collection(app, std::move(store), kind, std::move(oids));
}

}  // namespace platform::pim
