// The month grid's index of spans and task days: one pass over each list per paint of the grid.
#include "calendar/month_paint_index.h"

#include <algorithm>

#include "core/app_settings.h"
#include "core/cat_filter.h"
#include "core/month_cache.h"
#include "core/tsk_loading.h"

namespace {

// Orders days as CompareDay does, field by field.
std::uint64_t DayKey(int year, int month, int day) {
    return (static_cast<std::uint64_t>(static_cast<WORD>(year)) << 32) |
           (static_cast<std::uint64_t>(static_cast<WORD>(month)) << 16) | static_cast<WORD>(day);
}
std::uint64_t DayKey(const DateRec& date) { return DayKey(date.wYear, date.wMonth, date.wDay); }

// The painters run on one thread; an index made on another is not theirs.
thread_local const MonthPaintIndex* t_inUse = nullptr;

}  // namespace

bool TaskMarksDueDay(const TskRecord& task) {
    if (!task.hasDue || task.complete) return false;
    if (g_Settings.hidePrivate && task.sensitivity > 0) return false;
    return TskPassCatFilter(task, GetCatFilterKind()) != 0;
}

MonthPaintIndex::MonthPaintIndex(const DateRec& first, int days)
    : spans_(g_ApptCache.curSpans), spanCount_(spans_ ? spans_->Size() : 0), taskCount_(g_TskList.Size()),
      previous_(t_inUse) {
    DateRec date(first.wYear, first.wMonth, first.wDay);
    for (int i = 0; i < days; ++i, DateAddSpan(date, kOneDaySpan)) days_.push_back(Day{DayKey(date), date, false, false, {}});
    // The first day later than the key's.
    const auto after = [this](std::uint64_t key) {
        return std::upper_bound(days_.begin(), days_.end(), key,
                                [](std::uint64_t k, const Day& day) { return k < day.key; });
    };
    const auto on = [&](std::uint64_t key) -> Day* {
        if (days_.empty() || key < days_.front().key || key > days_.back().key) return nullptr;
        const auto day = after(key);
        return day != days_.begin() && std::prev(day)->key == key ? &*std::prev(day) : nullptr;
    };
    // A day's list ends at the first span that starts on it or has no item; a span before that may
    // run into the days after its start up to its end's (the day test itself decides).
    for (int i = 0; i < spanCount_; ++i) {
        const TimeSpan& span = (*spans_)[i];
        if (span.oid == -1) break;
        const std::uint64_t start = DayKey(span.start);
        if (Day* startDay = on(start)) startDay->ended = true;
        auto day = after(start);
        if (day == days_.end()) continue;
        const std::uint64_t end = DayKey(GetSpanEnd(span));
        for (; day != days_.end() && day->key <= end; ++day)
            if (!day->ended && SpanCoversDay(span, day->date.wYear, day->date.wMonth, day->date.wDay))
                day->spans.push_back(i);
    }
    for (int i = 0; i < taskCount_; ++i) {
        const TskRecord& task = g_TskList[i];
        if (!task.hasDue) continue;
        if (Day* day = on(DayKey(task.due)); day && TaskMarksDueDay(task)) day->taskDue = true;
    }
    t_inUse = this;
}

MonthPaintIndex::~MonthPaintIndex() { t_inUse = previous_; }

const MonthPaintIndex* MonthPaintIndex::InUse() { return t_inUse; }

const MonthPaintIndex::Day* MonthPaintIndex::Find(const DateRec& date) const {
    const std::uint64_t key = DayKey(date);
    const auto found =
        std::lower_bound(days_.begin(), days_.end(), key, [](const Day& day, std::uint64_t k) { return day.key < k; });
    return found != days_.end() && found->key == key ? &*found : nullptr;
}

const std::vector<int>* MonthPaintIndex::SpansInto(const SpanArray& spans, const DateRec& date) const {
    if (&spans != spans_ || spans.Size() != spanCount_) return nullptr;
    const Day* day = Find(date);
    return day ? &day->spans : nullptr;
}

std::optional<bool> MonthPaintIndex::TaskDue(const DateRec& date) const {
    if (g_TskList.Size() != taskCount_) return std::nullopt;
    const Day* day = Find(date);
    if (!day) return std::nullopt;
    return day->taskDue;
}
