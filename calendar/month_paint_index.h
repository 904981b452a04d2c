// What the month grid's cells ask of the shown month's data, found once for all the grid's days:
// the spans that run into each day from an earlier one, and the days an open task is due on. A
// month of a full calendar has hundreds of spans and tasks, and each cell asked every one of them,
// for its bar, its marks and its icons.
#pragma once

#include <cstdint>
#include <optional>
#include <vector>

#include "core/appt_record.h"
#include "core/date_rec.h"
#include "core/tsk_record.h"

class MonthPaintIndex {
public:
    // Indexes `days` days from `first`; the painters use it until it is destroyed.
    MonthPaintIndex(const DateRec& first, int days);
    ~MonthPaintIndex();
    MonthPaintIndex(const MonthPaintIndex&) = delete;
    MonthPaintIndex& operator=(const MonthPaintIndex&) = delete;

    // The index in use, or null.
    static const MonthPaintIndex* InUse();
    // The positions of the spans that run into the day (see ForEachSpanInto); null when the day or
    // the list is not the one indexed.
    const std::vector<int>* SpansInto(const SpanArray& spans, const DateRec& date) const;
    // Whether an open task is due on the day (see TaskMarksDueDay); none when the day or the task
    // list is not the one indexed.
    std::optional<bool> TaskDue(const DateRec& date) const;

private:
    struct Day {
        std::uint64_t key;
        DateRec date;
        bool ended;  // a span that starts on the day was met
        bool taskDue;
        std::vector<int> spans;
    };
    const Day* Find(const DateRec& date) const;

    const SpanArray* spans_;
    int spanCount_;
    int taskCount_;
    std::vector<Day> days_;
    const MonthPaintIndex* previous_;
};

// Whether the task marks its due day: dated, open, and neither private while those are hidden nor
// outside the category filter.
bool TaskMarksDueDay(const TskRecord& task);

// The spans that run into the day from an earlier day, in their order, up to the first that starts
// on the day or has no item: the spans a day's bar and marks show. visit returns false to stop.
template <class Visit>
void ForEachSpanInto(const SpanArray& spans, const DateRec& date, Visit visit) {
    if (const MonthPaintIndex* index = MonthPaintIndex::InUse()) {
        if (const std::vector<int>* into = index->SpansInto(spans, date)) {
            for (const int i : *into)
                if (!visit(spans[i])) return;
            return;
        }
    }
    for (int i = 0; i < spans.Size(); ++i) {
        const TimeSpan& span = spans[i];
        if (span.oid == -1 || SpanStartsOn(span, date.wYear, date.wMonth, date.wDay)) return;
        if (SpanCoversDay(span, date.wYear, date.wMonth, date.wDay) && !visit(span)) return;
    }
}
