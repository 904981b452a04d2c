// Filling the month cache from the restricted calendar collection, switching between cached months,
// and the lists of all appointments and all multi-day spans.
#include "core/month_cache.h"

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "core/app_settings.h"
#include "core/appt_readers.h"
#include "core/cat_loading.h"
#include "core/cat_record.h"
#include "core/date_text.h"
#include "core/log_file.h"
#include "core/month_cache_edit.h"
#include "core/month_read_ahead.h"
#include "core/pim_state.h"
#include "core/poom_session.h"
#include "core/store_values.h"
#include "core/text_util.h"
#include "platform/memory.h"
#include "platform/text.h"

ApptMonthCache g_ApptCache;
ApptArray g_AllApptsArray;
SpanArray g_MultiDaySpans;
DateRec g_SelectedDate;

namespace {

// The heap an item's texts take beside its records (its subject and category names), which the
// occurrences of a series share.
constexpr std::size_t kItemTextBytes = 192;
// A month's array has room for this fraction more records than it was read with.
constexpr int kMonthRoomDivisor = 8;
// About how many times a weekly series comes in a month's window.
constexpr int kOccurrencesPerSeries = 5;

// The heap a month of so many records of so many items takes.
std::size_t MonthHeapBytes(int records, int items) {
    return static_cast<std::size_t>(records + records / kMonthRoomDivisor) * sizeof(ApptRecord) +
           static_cast<std::size_t>(items) * kItemTextBytes;
}

constexpr const WCHAR* kStartRestriction = u"[Start] >= \"%s\" AND [Start] < \"%s\"";

int MonthLengthOf(int year, int month) { return DaysInMonth(DateRec(year, month, 1)); }

void ApplyCustomIcon(ApptRecord& appt) {
    const LONG icon = IdIndexGet(appt.oid, g_CustomIconIndex);
    if (icon != kNoId) appt.icon = icon;
}

CatIcon TakeIconFor(const ApptRecord& appt) { return appt.icon == -1 ? CatIcon::Take : CatIcon::Keep; }

void ReadCategoriesFromText(IAppointment* item, ApptRecord& appt) {
    BSTR text = nullptr;
    if (FAILED(item->get_Categories(&text))) return;
    SplitCatList(appt, TakeBstr(text), TakeIconFor(appt) == CatIcon::Take);
}

// Where the categories of an appointment come from: the store's pairs from version 5 on.
enum class CatSource { Pairs, Text };

CatSource CatSourceOfSystem() { return GetOsMajorVersion() >= kOsMajor5 ? CatSource::Pairs : CatSource::Text; }

// The subject and categories of an item's record, which its records of other months share where
// they have the same.
struct ItemTexts {
    SharedText subject;
    SharedStrings categories;
};

// The light record of one element of a month's collection: all but the notes' text.
// ids: the global category list's index, for the pairs; earlier: a record of the same item read
// before (another occurrence of its series), whose texts it shares where they are the same and
// whose categories it takes, or null; otherwise `like` holds texts read before (the item's in the
// month read before, another item's categories), which it shares where it has the same.
void ReadLightRecord(IAppointment* item, ApptRecord& appt, CatSource cats, const CatIdIndex* ids,
                     const ApptRecord* earlier, const ItemTexts& like) {
    // The occurrences of a series share its texts where they have the same.
    const SharedText& subjectLike = earlier ? earlier->subject : like.subject;
    BSTR subject = nullptr;
    if (SUCCEEDED(item->get_Subject(&subject))) TakeBstrInto(subject, appt.subject, &subjectLike);
    item->get_Duration(&appt.duration);
    appt.duration = ApptMinutesInRange(appt.duration);
    VARIANT_BOOL allDay = VARIANT_FALSE;
    item->get_AllDayEvent(&allDay);
    appt.allDay = allDay != 0 ? 1 : 0;
    appt.light = 1;
    item->get_BusyStatus(&appt.busyStatus);
    appt.busyStatus = BusyStatusInRange(appt.busyStatus);
    item->get_Sensitivity(&appt.sensitivity);
    appt.sensitivity = SensitivityInRange(appt.sensitivity);
    // An occurrence is of a series, as the one before it was.
    appt.recurring = earlier ? earlier->recurring : ApptRecurringFlag(*item);
    // What a day's line draws comes with the listing, so that painting a day reads nothing more;
    // the notes themselves are left to the views that show them.
    ReadApptLineFields(*item, appt, nullptr, earlier);
    ApplyCustomIcon(appt);
    if (cats == CatSource::Pairs && earlier) {
        // The pairs belong to the item: every occurrence of a series has the same.
        appt.categories = earlier->categories;
        appt.colour = earlier->colour;
        appt.icon = earlier->icon;
    } else if (cats == CatSource::Pairs) {
        AttachItemCategories(appt.oid, g_CatAssocLists.appts, g_CatList, appt, TakeIconFor(appt), ids, &like.categories);
    } else {
        ReadCategoriesFromText(item, appt);
        appt.categories.ShareIfSame(earlier ? earlier->categories : like.categories);
    }
}

PoomPtr<IPOutlookItemCollection> CalendarItems(IPOutlookApp* app) {
    PoomPtr<IFolder> folder;
    if (!app || FAILED(app->GetDefaultFolder(olFolderCalendar, folder.Out())) || !folder) return {};
    PoomPtr<IPOutlookItemCollection> items;
    if (FAILED(folder->get_Items(items.Out()))) items.Reset();
    return items;
}

int ElementCount(IPOutlookItemCollection* items) {
    int count = 0;
    return SUCCEEDED(items->get_Count(&count)) ? count : 0;
}

// Runs f on every appointment of the collection, stopping at the first element that cannot be had.
template <class F>
void ForEachAppt(IPOutlookItemCollection* items, F&& f) {
    const int count = ElementCount(items);
    for (int i = 1; i <= count; ++i) {
        PoomPtr<IDispatch> element;
        if (FAILED(items->Item(i, element.Out())) || !element) return;
        PoomPtr<IAppointment> appt = QueryPoom<IAppointment>(element.Get(), IID_IAppointment);
        if (!appt) return;
        f(appt.Get());
    }
}

// The arrays of months that a change of the shown month dropped, emptied, for the months it reads.
struct SpareMonth {
    std::shared_ptr<ApptArray> appts;
    std::shared_ptr<SpanArray> spans;
};
// A change of the shown month reads up to three months (the month before, the shown month and the
// split view's next).
constexpr std::size_t kSpareMonthsKept = 3;
std::vector<SpareMonth> g_SpareMonths;

// What a month's records of each item share, by OID: where the month's first record of it lies,
// whose categories its other records take, and the subject and categories of the last month's
// first record of it, which the next month's share where they have the same (a series has them in
// every month, held once for all). Kept from one month's read to the next, emptied with the cache.
// Open addressing in one block: a month at scale asks it once per occurrence, over tens of
// thousands of series, where a node per item cost a cache miss per look.
class ItemsRead {
public:
    struct Item {
        LONG oid = 0;
        std::uint32_t read = 0;  // the read that noted it last; 0: a free slot
        int first = -1;          // that read's first record of it
        ItemTexts texts;         // that record's
    };

    // A month's read of about `items` items begins. Items the last read did not meet are let go of
    // once they outnumber those it did, so that the table holds about one month's.
    void Begin(int items) {
        if (++read_ == 0) {
            Clear();
            read_ = 1;
        }
        items_ = 0;
        if (used_ > 2 * lastItems_ + kMinSlots) KeepOnly(read_ - 1);
        while (slots_.size() < kMinSlots || (used_ + static_cast<std::size_t>(items)) * 2 > slots_.size())
            Rehash(std::max(kMinSlots, slots_.size() * 2));
    }
    // Ends the read begun.
    void End() { lastItems_ = items_; }
    // The items this read noted.
    int Items() const { return static_cast<int>(items_); }
    // The OID's item, noted with `at` as this read's first record of it when it is the first.
    Item& Note(LONG oid, int at) {
        if (used_ * 2 >= slots_.size()) Rehash(slots_.size() * 2);
        Item& item = *Find(slots_, oid);
        if (item.read == 0) {
            item.oid = oid;
            ++used_;
        }
        if (item.read != read_) {
            item.read = read_;
            item.first = at;
            ++items_;
        }
        return item;
    }
    void Clear() {
        slots_.clear();
        used_ = 0;
        lastItems_ = 0;
    }

private:
    static constexpr std::size_t kMinSlots = 64;

    static std::vector<Item>::iterator Find(std::vector<Item>& slots, LONG oid) {
        const std::size_t mask = slots.size() - 1;
        // Fibonacci hashing spreads OIDs handed out in sequence over the table.
        std::size_t i = static_cast<std::size_t>((static_cast<std::uint64_t>(static_cast<std::uint32_t>(oid)) *
                                                  0x9E3779B97F4A7C15ull) >> 32) & mask;
        while (slots[i].read != 0 && slots[i].oid != oid) i = (i + 1) & mask;
        return slots.begin() + static_cast<std::ptrdiff_t>(i);
    }
    void Rehash(std::size_t size) {
        std::vector<Item> larger(size);
        for (Item& item : slots_)
            if (item.read != 0) *Find(larger, item.oid) = std::move(item);
        slots_.swap(larger);
    }
    void KeepOnly(std::uint32_t read) {
        for (Item& item : slots_)
            if (item.read != 0 && item.read != read) item = Item{};
        used_ = lastItems_;
        Rehash(slots_.size());
    }

    std::vector<Item> slots_;
    std::size_t used_ = 0;
    std::size_t items_ = 0;      // this read's
    std::size_t lastItems_ = 0;  // the last read's
    std::uint32_t read_ = 0;
};

ItemsRead g_ItemsRead;

// Months apart, (b - a).
int MonthsBetween(const MonthKey& a, const MonthKey& b) { return (b.year - a.year) * 12 + (b.month - a.month); }

std::size_t MonthBytes(int at) {
    return static_cast<std::size_t>(g_ApptCache.apptLists[at]->Size()) * sizeof(ApptRecord) +
           static_cast<std::size_t>(g_ApptCache.spanLists[at]->Size()) * sizeof(TimeSpan);
}

std::size_t CachedBytes() {
    std::size_t bytes = 0;
    for (int at = 0; at < g_ApptCache.keys.Size(); ++at) bytes += MonthBytes(at);
    return bytes;
}

// The place of the cached month the current arrays show, or -1 (none, or the list of all).
int ShownMonthAt() {
    for (int at = 0; at < g_ApptCache.keys.Size(); ++at)
        if (g_ApptCache.apptLists[at].get() == g_ApptCache.curAppts) return at;
    return -1;
}

// How many months a change of the shown month to (year, month) reads that the cache does not hold.
std::size_t UncachedReadsFor(int year, int month) {
    const std::vector<MonthKey> reads = MonthsReadFor(year, month);
    return static_cast<std::size_t>(std::count_if(reads.begin(), reads.end(), [](const MonthKey& read) {
        return FindMonthBucket(read.year, read.month) < 0;
    }));
}

// The cached months that a change of the shown month to (year, month) drops, in the order it drops
// them: while the cache, with the months the change reads, takes more bytes than it keeps, the
// farthest from it, never one next to it nor one the current arrays show. A month not read yet is
// taken to take as much as the one shown, which the user steps from: its neighbours hold about as
// much. Counting them, the cache never holds a month more than its bound once the change is done.
std::vector<int> MonthsToDrop(int year, int month) {
    std::vector<int> dropped;
    const MonthKey shown{month, year};
    const int from = ShownMonthAt();
    const std::size_t coming = from < 0 ? 0 : UncachedReadsFor(year, month) * MonthBytes(from);
    for (std::size_t bytes = CachedBytes() + coming; bytes > g_ApptCache.keptBytes;) {
        int farthest = -1;
        int distance = 1;
        for (int i = 0; i < g_ApptCache.keys.Size(); ++i) {
            const int away = std::abs(MonthsBetween(shown, g_ApptCache.keys[i]));
            const bool current = g_ApptCache.apptLists[i].get() == g_ApptCache.curAppts ||
                                 g_ApptCache.spanLists[i].get() == g_ApptCache.curSpans;
            if (away > distance && !current && std::find(dropped.begin(), dropped.end(), i) == dropped.end()) {
                farthest = i;
                distance = away;
            }
        }
        if (farthest < 0) break;
        bytes -= MonthBytes(farthest);
        dropped.push_back(farthest);
    }
    return dropped;
}

// Before the shown month changes to (year, month): the months MonthsToDrop gives are dropped, their
// arrays kept emptied for the months the change reads.
void DropFarMonths(int year, int month) {
    std::vector<int> dropped = MonthsToDrop(year, month);
    for (const int at : dropped) {
        if (g_SpareMonths.size() == kSpareMonthsKept) break;
        SpareMonth spare{g_ApptCache.apptLists[at], g_ApptCache.spanLists[at]};
        spare.appts->RemoveAll();
        spare.spans->RemoveAll();
        g_SpareMonths.push_back(std::move(spare));
    }
    // The last first, so that the places of the others stay.
    std::sort(dropped.begin(), dropped.end(), std::greater<>());
    for (const int at : dropped) {
        g_ApptCache.keys.RemoveAt(at);
        g_ApptCache.apptLists.RemoveAt(at);
        g_ApptCache.spanLists.RemoveAt(at);
    }
}

// The storage of the kept spares' record arrays, in their order.
std::vector<std::size_t> SpareStorage() {
    std::vector<std::size_t> storage;
    for (const SpareMonth& spare : g_SpareMonths) storage.push_back(spare.appts->Storage());
    return storage;
}

// The place of the spare with the most storage, the likeliest to hold a month without new memory;
// -1 when there is none.
int LargestSpare(const std::vector<std::size_t>& storage) {
    if (storage.empty()) return -1;
    return static_cast<int>(std::max_element(storage.begin(), storage.end()) - storage.begin());
}

// A new month's arrays: the dropped month's with the most storage when one is kept.
SpareMonth NewMonthArrays() {
    const int largest = LargestSpare(SpareStorage());
    if (largest < 0) return {std::make_shared<ApptArray>(), std::make_shared<SpanArray>()};
    SpareMonth spare = std::move(g_SpareMonths[static_cast<std::size_t>(largest)]);
    g_SpareMonths.erase(g_SpareMonths.begin() + largest);
    return spare;
}

void FillMonth(IPOutlookApp* app, int year, int month) {
    PoomPtr<IPOutlookItemCollection> items(GetCurrentAppt(app, year, month));
    if (!items) {
        WriteLog(u"ReLoadApptPOOM: pItemCollection == NULL");
        return;
    }
    const MidnightRule rule = GetOsMajorVersion() >= kOsMajor4 ? MidnightRule::Shorten : MidnightRule::Keep;
    const CatSource cats = CatSourceOfSystem();
    // Every element's pairs are looked up in one index of the list, not by a scan of it each.
    std::optional<CatIdIndex> ids;
    if (cats == CatSource::Pairs) ids.emplace(g_CatList);
    // Room for the month at once: thousands of records are never moved while the list grows. The
    // cached months stay, so a month read for the first time is new memory: it is made ready in
    // one call rather than a page fault at a time.
    ApptArray& appts = *g_ApptCache.curAppts;
    const int count = ElementCount(items.Get());
    // A month holds each series several times: a table for a fifth of its elements rarely grows.
    const int itemsGuessed = count / kOccurrencesPerSeries;
    // A dropped month's array brings its memory with it. A new one has room for a month a few days
    // longer, so that it takes the next month without moving its records once it is dropped.
    if (!appts.HasStorageFor(appts.Size() + count)) {
        // A dropped month's array too small for this one is let go first: its stale records are not
        // moved into the new storage, and the heap does not hold both.
        if (appts.IsEmpty()) appts = ApptArray();
        const int records = appts.Size() + count + count / kMonthRoomDivisor;
        // Only the storage, the one block the month takes at once: the heap made ready before the
        // step holds it, where a larger block (the texts too) would pass over that for new memory.
        platform::MakeHeapReady(static_cast<std::size_t>(records) * sizeof(ApptRecord));
        appts.ReserveStorage(records);
    }
    const int firstOfMonth = appts.Size();
    g_ItemsRead.Begin(itemsGuessed);
    ForEachAppt(items.Get(), [&](IAppointment* item) {
        LONG oid = kNoId;
        item->get_Oid(&oid);
        DateRec start;
        DATE date = 0;
        if (SUCCEEDED(item->get_Start(&date))) PoomDateToDateRec(app, date, start);
        // Two elements of one series at one minute are two occurrences (one was moved onto the
        // other's time), never one given twice: each is kept.
        // Read straight into its place: tens of thousands of records are never built twice. The
        // place may hold a record of a dropped month, whose texts' buffers are kept.
        const int at = appts.Size();
        appts.SetSize(at + 1, appts.GrowStep());
        ApptRecord& appt = appts[at];
        ApptRecClear(appt);
        appt.oid = oid;
        DateCopy(start, appt.start);  // read settled: its weekday is not worked out again
        ItemsRead::Item& known = g_ItemsRead.Note(oid, at);
        const bool firstOfItem = known.first == at;
        const ApptRecord* earlier = firstOfItem ? nullptr : &appts[known.first];
        // An item new to the table may have the category names of the record before it.
        if (firstOfItem && known.texts.categories.IsEmpty() && at > firstOfMonth)
            known.texts.categories = appts[at - 1].categories;
        ReadLightRecord(item, appt, cats, ids ? &*ids : nullptr, earlier, known.texts);
        if (firstOfItem) known.texts = ItemTexts{appt.subject, appt.categories};
        TimeSpan span;
        if (g_ApptCache.curSpans && MakeApptSpan(appt, rule, span)) g_ApptCache.curSpans->Append(std::move(span));
    });
    g_ItemsRead.End();
}

}  // namespace

std::size_t NewMonthHeap(int elements, std::size_t room) {
    if (elements <= 0 || static_cast<std::size_t>(elements) <= room) return 0;
    // Its items guessed as FillMonth guesses them.
    return MonthHeapBytes(elements, elements / kOccurrencesPerSeries);
}

std::vector<MonthKey> MonthsReadFor(int year, int month) {
    std::vector<MonthKey> reads;
    if (g_Settings.nextMonthPrev != 0 && g_Settings.splitMonth != 0) {
        MonthKey& next = reads.emplace_back();
        NextMonth(year, month, next.year, next.month);
    }
    if (g_Settings.cacheLast != 0) {
        MonthKey& prev = reads.emplace_back();
        PrevMonth(year, month, prev.year, prev.month);
    }
    reads.push_back(MonthKey{month, year});
    return reads;
}

std::vector<NewMonthRead> NewMonthsFor(int year, int month) {
    // The storage of the arrays NewMonthArrays chooses from then.
    std::vector<std::size_t> spares = SpareStorage();
    for (const int at : MonthsToDrop(year, month))
        if (spares.size() < kSpareMonthsKept) spares.push_back(g_ApptCache.apptLists[at]->Storage());
    const int shown = ShownMonthAt();
    const int guessed = shown < 0 ? 0 : g_ApptCache.apptLists[shown]->Size();
    std::vector<NewMonthRead> reads;
    for (const MonthKey& read : MonthsReadFor(year, month)) {
        if (FindMonthBucket(read.year, read.month) >= 0) continue;
        std::size_t room = 0;
        if (const int largest = LargestSpare(spares); largest >= 0) {
            room = spares[static_cast<std::size_t>(largest)];
            spares.erase(spares.begin() + largest);
        }
        reads.push_back({read, room, guessed});
    }
    return reads;
}

void MonthWindow(int year, int month, DateRec& start, DateRec& end) {
    int prevYear = 0, prevMonth = 0, nextYear = 0, nextMonth = 0;
    PrevMonth(year, month, prevYear, prevMonth);
    NextMonth(year, month, nextYear, nextMonth);
    start = DateRec(prevYear, prevMonth, MonthLengthOf(prevYear, prevMonth) - kMonthWindowDaysBack);
    end = DateRec(nextYear, nextMonth, kMonthWindowEndDay);
}

bool MakeMultiDaySpan(const DateRec& start, LONG minutes, bool allDay, LONG oid, MidnightRule rule, TimeSpan& span) {
    // Most appointments end on their start's day: a month of them builds no span to throw away.
    if (!allDay && EndsBeforeMidnight(start, minutes)) return false;
    const LONG covered = CoveredMinutes(start, minutes, allDay, rule);
    if (!MinutesReachLaterDay(start, covered)) return false;
    span = TimeSpan{start, covered, oid};
    return true;
}

bool MakeApptSpan(const ApptRecord& appt, MidnightRule rule, TimeSpan& span) {
    if (!MakeMultiDaySpan(appt.start, appt.duration, appt.allDay != 0, appt.oid, rule, span)) return false;
    span.appt = std::make_shared<const ApptRecord>(appt);
    return true;
}

const ApptRecord* SpanOccurrence(const TimeSpan& span, const DateRec& day, ApptRecord& read) {
    if (span.appt) return span.appt.get();
    return LoadApptOccurFromPOOM(span.oid, read, day) ? &read : nullptr;
}

std::u16string MonthRestriction(int year, int month) {
    DateRec start, end;
    MonthWindow(year, month, start, end);
    return StartRestriction(start, end);
}

std::u16string StartRestriction(const DateRec& from, const DateRec& to) {
    std::u16string startText, endText;
    FormatDateText(startText, from);
    FormatDateText(endText, to);
    return platform::FormatW(kStartRestriction, startText.c_str(), endText.c_str());
}

IPOutlookItemCollection* GetCurrentAppt(IPOutlookApp* app, int year, int month) {
    return GetRestrictedAppts(app, MonthRestriction(year, month));
}

IPOutlookItemCollection* GetRestrictedAppts(IPOutlookApp* app, const std::u16string& restriction) {
    if (!app) {
        WriteLog(u"GetCurrentAppt: No Outlook App");
        return nullptr;
    }
    PoomPtr<IFolder> folder;
    if (FAILED(app->GetDefaultFolder(olFolderCalendar, folder.Out())) || !folder) {
        WriteLog(u"GetCurrentAppt: Default Folder Error");
        return nullptr;
    }
    PoomPtr<IPOutlookItemCollection> items;
    if (FAILED(folder->get_Items(items.Out())) || !items) {
        WriteLog(u"GetCurrentAppt: Get Items Error");
        return nullptr;
    }
    folder.Reset();
    items->put_IncludeRecurrences(VARIANT_TRUE);
    BSTR text = SysAllocString(restriction.c_str());
    if (!text) {
        WriteLog(u"GetCurrentAppt: Null Restrictions");
        return nullptr;
    }
    PoomPtr<IPOutlookItemCollection> restricted;
    const HRESULT hr = items->Restrict(text, restricted.Out());
    items.Reset();
    SysFreeString(text);
    if (!restricted) {
        WriteLog(u"GetCurrentAppt: Null Item Collection");
        return nullptr;
    }
    if (FAILED(hr)) {
        WriteLog(u"GetCurrentAppt: End Failed");
        return nullptr;
    }
    return restricted.Detach();
}

PoomPtr<IAppointment> OccurrenceStartingAt(IPOutlookApp* app, LONG oid, const DateRec& start, int place) {
    const DateRec day(start.wYear, start.wMonth, start.wDay);
    DateRec next = day;
    DateAddDays(next, 1);
    PoomPtr<IPOutlookItemCollection> items(GetRestrictedAppts(app, StartRestriction(day, next)));
    PoomPtr<IAppointment> found;
    if (!items) return found;
    ForEachAppt(items.Get(), [&](IAppointment* item) {
        if (found) return;
        LONG itemOid = kNoId;
        DATE date = 0;
        DateRec itemStart;
        if (FAILED(item->get_Oid(&itemOid)) || itemOid != oid || FAILED(item->get_Start(&date)) ||
            !PoomDateToDateRec(app, date, itemStart) || !DateEqual(itemStart, start))
            return;
        if (place-- > 0) return;  // an earlier one at that minute
        item->AddRef();
        found = PoomPtr<IAppointment>(item);
    });
    return found;
}

int SharedStartPlace(const ApptArray& appts, int index) {
    const ApptRecord& record = appts[index];
    const auto same = [&](int i) { return appts[i].oid == record.oid && DateEqual(appts[i].start, record.start); };
    int first = index;
    while (first > 0 && DateEqual(appts[first - 1].start, record.start)) --first;
    int place = 0;
    bool shared = false;
    for (int i = first; i < appts.Size() && DateEqual(appts[i].start, record.start); ++i) {
        if (i == index || !same(i)) continue;
        shared = true;
        if (i < index) ++place;
    }
    return shared ? place : -1;
}

int InsertMonthKey(int year, int month) {
    RecordArray<MonthKey>& keys = g_ApptCache.keys;
    int at = 0;
    while (at < keys.Size() && (keys[at].year < year || (keys[at].year == year && keys[at].month <= month))) ++at;
    return keys.InsertAt(at, MonthKey{month, year});
}

void ClearApptMonthCache() {
    // Fresh lists rather than RemoveAll: the months are freed now, not when their slots are reused.
    g_ApptCache.keys = RecordArray<MonthKey>();
    g_ApptCache.apptLists = RecordArray<std::shared_ptr<ApptArray>>();
    g_ApptCache.spanLists = RecordArray<std::shared_ptr<SpanArray>>();
    g_ApptCache.curAppts = nullptr;
    g_ApptCache.curSpans = nullptr;
    g_SpareMonths.clear();
    g_ItemsRead.Clear();
}

namespace {

// Puts into `into` the spans of (fromYear, fromMonth) that reach into the window of (year, month),
// the following month, and start before it: the window's first days are the neighbour days its
// views show. A span that starts inside the window comes again from the
// month's own query; carrying it too would put the appointment into the month's spans twice. A span
// already there is not added again.
void CarrySpansInto(const SpanArray& from, int fromYear, int fromMonth, int year, int month, SpanArray& into) {
    DateRec windowStart, windowEnd;
    MonthWindow(year, month, windowStart, windowEnd);
    for (const TimeSpan& span : from) {
        if (span.start.wYear != fromYear || span.start.wMonth != fromMonth) continue;
        if (!DateIsBefore(span.start, windowStart)) continue;
        if (!DateIsBefore(windowStart, GetSpanEnd(span))) continue;
        const bool present = std::any_of(into.begin(), into.end(), [&](const TimeSpan& held) {
            return held.oid == span.oid && DateEqual(held.start, span.start);
        });
        // In start order: the day painters stop at the first span that starts on the day.
        if (!present) InsertSpanSorted(&into, span);
    }
}

// The split month reads the next month before the shown one; the spans of the shown month that run
// on into the next are carried there once the shown month is read.
void CarryIntoNextMonth(int year, int month) {
    int nextYear = 0, nextMonth = 0;
    NextMonth(year, month, nextYear, nextMonth);
    const int next = FindMonthBucket(nextYear, nextMonth);
    if (next < 0 || !g_ApptCache.curSpans) return;
    CarrySpansInto(*g_ApptCache.curSpans, year, month, nextYear, nextMonth, *g_ApptCache.spanLists[next]);
}

}  // namespace

void CarryPrevMonthSpans(int year, int month) {
    SpanArray* current = g_ApptCache.curSpans;
    if (!current) return;
    int prevYear = 0, prevMonth = 0;
    PrevMonth(year, month, prevYear, prevMonth);
    const int prev = FindMonthBucket(prevYear, prevMonth);
    if (prev < 0) return;
    CarrySpansInto(*g_ApptCache.spanLists[prev], prevYear, prevMonth, year, month, *current);
}

void ReLoadApptPOOM(int year, int month, LONG reload) {
    int at = FindMonthBucket(year, month);
    if (at >= 0) {
        g_ApptCache.curAppts = g_ApptCache.apptLists[at].get();
        g_ApptCache.curSpans = g_ApptCache.spanLists[at].get();
        if (reload == 0) return;
        g_ApptCache.curAppts->RemoveAll();
        g_ApptCache.curSpans->RemoveAll();
    } else {
        at = InsertMonthKey(year, month);
        SpareMonth arrays = NewMonthArrays();
        g_ApptCache.apptLists.InsertAt(at, std::move(arrays.appts));
        g_ApptCache.spanLists.InsertAt(at, std::move(arrays.spans));
        g_ApptCache.curAppts = g_ApptCache.apptLists[at].get();
        g_ApptCache.curSpans = g_ApptCache.spanLists[at].get();
    }
    CarryPrevMonthSpans(year, month);
    FillMonth(GetPoomApp(), year, month);
    CarryIntoNextMonth(year, month);
}

void LoadApptsForMonth(LONG reset, LONG reloadCats) {
    if (reset != 0) {
        ClearApptMonthCache();
        g_AllApptsArray.RemoveAll();
        g_MultiDaySpans.RemoveAll();
    }
    if (reloadCats != 0) {
        LoadCategories();
        ReloadCategoryAssoc();
    }
    const int year = g_SelectedDate.wYear;
    const int month = g_SelectedDate.wMonth;
    if (reset == 0) DropFarMonths(year, month);
    // Each is read unless cached (after a reset none is).
    for (const MonthKey& read : MonthsReadFor(year, month)) ReLoadApptPOOM(read.year, read.month, 0);
    // Dropped months' arrays that no month read took are let go: the next change drops months of
    // its own for what it reads, so these would only hold a month's memory meanwhile.
    g_SpareMonths.clear();
    g_ApptCache.loaded = 1;
    // The months a user moves on to are read ahead again after the cache was emptied; at the start
    // only once the start view is shown and everything is loaded (OnAllLoaded), not beside them.
    if (reset != 0 && g_LoadState.allLoaded != 0) ReadAheadMonths(MonthStep::Forward);
}

void ReloadCachedMonths() {
    const bool onAll = g_ApptCache.curAppts == &g_AllApptsArray;
    const RecordArray<MonthKey> keys = g_ApptCache.keys;
    ClearApptMonthCache();
    // The months take their categories from these, as a reload with categories does.
    LoadCategories();
    ReloadCategoryAssoc();
    // In order, so that each month's spans carry into the next as a first read does.
    for (const MonthKey& key : keys) ReLoadApptPOOM(key.year, key.month, 0);
    if (onAll) {
        g_ApptCache.curAppts = &g_AllApptsArray;
        g_ApptCache.curSpans = &g_MultiDaySpans;
    } else if (g_ApptCache.loaded) {
        LoadApptsForMonth(0, 0);
    } else {
        g_ApptCache.curAppts = nullptr;
        g_ApptCache.curSpans = nullptr;
    }
}

void ReLoadNextMonthAppts() {
    if (g_Settings.nextMonthPrev == 0 || g_Settings.splitMonth == 0) return;
    // Both current arrays go back to the shown month, so the views never see one month's
    // appointments beside another month's spans.
    ApptArray* shownAppts = g_ApptCache.curAppts;
    SpanArray* shownSpans = g_ApptCache.curSpans;
    int nextYear = 0, nextMonth = 0;
    NextMonth(g_SelectedDate.wYear, g_SelectedDate.wMonth, nextYear, nextMonth);
    ReLoadApptPOOM(nextYear, nextMonth, 0);
    g_ApptCache.curAppts = shownAppts;
    g_ApptCache.curSpans = shownSpans;
}

void OpenApptMonthByOid(LONG oid) {
    IPOutlookApp* app = GetPoomApp();
    PoomPtr<IAppointment> appt = GetPoomItem<IAppointment>(app, oid, IID_IAppointment);
    if (!appt) return;
    DATE start = 0;
    DateRec date;
    if (FAILED(appt->get_Start(&start)) || !PoomDateToDateRec(app, start, date)) return;
    g_SelectedDate = DateRec(date.wYear, date.wMonth, date.wDay);
    appt.Reset();
    ReLoadApptPOOM(date.wYear, date.wMonth, 0);
}

void ReloadAllAppts() {
    const bool ce5 = GetOsMajorVersion() >= kOsMajor5;
    if (ce5) LoadAllApptsPOOM();
    g_ApptCache.curSpans = &g_MultiDaySpans;
    if (ce5) LoadMultiDaySpans();
}

void LoadAllApptsPOOM() {
    g_ApptCache.curAppts = &g_AllApptsArray;
    g_AllApptsArray.RemoveAll();
    IPOutlookApp* app = GetPoomApp();
    PoomPtr<IPOutlookItemCollection> items = CalendarItems(app);
    if (!items) return;
    ForEachAppt(items.Get(), [&](IAppointment* item) {
        ApptRecord appt;
        BSTR text = nullptr;
        if (SUCCEEDED(item->get_Subject(&text))) appt.subject = TakeBstr(text);
        item->get_Oid(&appt.oid);
        VARIANT_BOOL recurring = VARIANT_FALSE;
        appt.recurring = SUCCEEDED(item->get_IsRecurring(&recurring)) && recurring ? 1 : 0;
        text = nullptr;
        if (SUCCEEDED(item->get_Location(&text))) appt.location = TakeBstr(text);
        DATE start = 0;
        if (SUCCEEDED(item->get_Start(&start))) PoomDateToDateRec(app, start, appt.start);
        ApplyCustomIcon(appt);
        ReadCategoriesFromText(item, appt);
        // The body itself tells whether there are notes.
        text = nullptr;
        if (SUCCEEDED(item->get_Body(&text))) {
            std::u16string body = TrimSpaces(TakeBstr(text));
            if (!body.empty()) {
                appt.hasNotes = 1;
                appt.notes = std::move(body);
            }
        }
        g_AllApptsArray.Append(std::move(appt));
    });
}

void LoadMultiDaySpans() {
    g_MultiDaySpans.RemoveAll();
    IPOutlookApp* app = GetPoomApp();
    PoomPtr<IPOutlookItemCollection> items = CalendarItems(app);
    if (!items) return;
    const MidnightRule rule = GetOsMajorVersion() >= kOsMajor5 ? MidnightRule::Shorten : MidnightRule::Keep;
    ForEachAppt(items.Get(), [&](IAppointment* item) {
        DateRec start;
        DATE date = 0;
        if (SUCCEEDED(item->get_Start(&date))) PoomDateToDateRec(app, date, start);
        LONG minutes = 0, oid = kNoId;
        item->get_Duration(&minutes);
        item->get_Oid(&oid);
        VARIANT_BOOL allDay = VARIANT_FALSE;
        item->get_AllDayEvent(&allDay);
        TimeSpan span;
        if (MakeMultiDaySpan(start, ApptMinutesInRange(minutes), allDay != 0, oid, rule, span))
            g_MultiDaySpans.Append(span);
    });
}
