// iCalendar files: events become appointments, to-dos become tasks; RRULE becomes the item's pattern,
// EXDATE its deleted occurrences and an event with a RECURRENCE-ID its changed one. Times are taken
// in their own zones and kept on the device's clock; what the store cannot keep is left out and named.
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <map>
#include <set>
#include <sstream>
#include <string_view>
#include <tuple>
#include <utility>

#include "devicectl/ical_recur.h"
#include "devicectl/ical_rule.h"
#include "devicectl/ical_series.h"
#include "devicectl/ical_todo.h"
#include "devicectl/pim_import.h"
#include "pim/item_core.h"
#include "pim/item_fields.h"
#include "pim/ole_date.h"
#include "pim/recurrence.h"
#include "platform/text.h"
#include "platform/time.h"

namespace devicectl {

using platform::pim::ExceptionData;
using platform::pim::ItemData;
using platform::pim::ItemKind;
using platform::pim::RecurrenceData;

namespace {

constexpr int kLastWeek = 5;

// Properties about the item rather than what it says (its identity, revision and when it was made or
// changed): nothing of the appointment or to-do is lost without them.
constexpr std::string_view kAboutTheItem[] = {"UID", "DTSTAMP", "CREATED", "LAST-MODIFIED", "SEQUENCE"};
// STATUS values the store keeps as they are: a confirmed event is on the agenda as any other, and a
// to-do in progress is one not done yet.
constexpr std::string_view kEventStatus[] = {"CONFIRMED"};
constexpr std::string_view kTodoStatus[] = {"NEEDS-ACTION", "IN-PROCESS"};

bool OneOf(const std::string& name, const auto& list) {
    return std::find(std::begin(list), std::end(list), name) != std::end(list);
}

// A component with its properties and the components inside it.
struct Component {
    std::string name;
    int begin = 0;
    std::vector<const ContentLine*> props;
    std::vector<Component> children;
};

// A DURATION: its weeks and days on the clock, its hours, minutes and seconds elapsed.
std::optional<Span> ParseSpan(const std::string& text) {
    const auto total = ParseDuration(text);
    if (!total) return std::nullopt;
    const std::string days = text.substr(0, text.find('T'));
    const auto nominal = days.back() == 'P' ? std::optional<long>(0) : ParseDuration(days);
    if (!nominal) return std::nullopt;
    return Span{*nominal * 60LL, (*total - *nominal) * 60LL};
}

bool IsItem(const std::string& name) { return name == "VEVENT" || name == "VTODO"; }

// "+0100", "-0500", "+013000" as seconds.
std::optional<int> ParseOffset(const std::string& text) {
    if (text.size() != 5 && text.size() != 7) return std::nullopt;
    if (text[0] != '+' && text[0] != '-') return std::nullopt;
    int seconds = 0;
    for (std::size_t i = 1; i < text.size(); i += 2) {
        if (text[i] < '0' || text[i] > '9' || text[i + 1] < '0' || text[i + 1] > '9') return std::nullopt;
        const int n = (text[i] - '0') * 10 + (text[i + 1] - '0');
        seconds += n * (i == 1 ? 3600 : i == 3 ? 60 : 1);
    }
    return text[0] == '-' ? -seconds : seconds;
}

// A VTIMEZONE's STANDARD or DAYLIGHT part.
struct Observance {
    bool daylight = false;
    std::int64_t start = 0;  // on the clock before it
    int from = 0;
    int to = 0;
    std::optional<ZoneChange> yearly;
};

// The yearly change of an observance's RRULE: "FREQ=YEARLY;BYMONTH=10;BYDAY=-1SU", or the week given
// by its days ("BYMONTHDAY=8,9,10,11,12,13,14;BYDAY=SU", the second Sunday).
std::optional<ZoneChange> YearlyChange(const std::string& text, std::int64_t timeOfDay) {
    std::string why;
    std::vector<std::string> passed;
    const auto rule = ParseRecur(text, why, passed);
    if (!rule || rule->freq != Recur::Freq::Yearly || rule->byMonth.size() != 1 || rule->byDay.size() != 1) return std::nullopt;
    ZoneChange c;
    c.second = timeOfDay;
    c.month = rule->byMonth.front();
    c.weekday = rule->byDay.front().weekday;
    const int ordinal = rule->byDay.front().ordinal;
    std::vector<int> days = rule->byMonthDay;
    std::sort(days.begin(), days.end());
    const bool week = days.size() == 7 && days.back() - days.front() == 6;
    if (ordinal == -1 && days.empty()) c.week = kLastWeek;
    else if (ordinal >= 1 && ordinal <= 4 && days.empty()) c.week = ordinal;
    else if (ordinal == 0 && week && days.front() >= 1 && (days.front() - 1) % 7 == 0 && days.front() <= 22)
        c.week = (days.front() - 1) / 7 + 1;
    else if (ordinal == 0 && week && (days.back() == -1 || days.back() == platform::pim::DaysInMonth(2001, c.month)))
        c.week = kLastWeek;
    else return std::nullopt;
    return c;
}

std::optional<TimeZone> ZoneOfComponent(const Component& vtimezone) {
    std::vector<Observance> parts;
    for (const Component& child : vtimezone.children) {
        if (child.name != "STANDARD" && child.name != "DAYLIGHT") continue;
        Observance o;
        o.daylight = child.name == "DAYLIGHT";
        std::optional<Stamp> start;
        std::optional<int> from, to;
        std::string rule;
        for (const ContentLine* p : child.props) {
            if (p->name == "DTSTART") start = ParseStamp(p->value, nullptr, nullptr);
            else if (p->name == "TZOFFSETFROM") from = ParseOffset(Trimmed(p->value));
            else if (p->name == "TZOFFSETTO") to = ParseOffset(Trimmed(p->value));
            else if (p->name == "RRULE") rule = p->value;
        }
        if (!start || !to) continue;
        o.start = start->wall;
        o.to = *to;
        o.from = from.value_or(*to);
        if (!rule.empty()) o.yearly = YearlyChange(rule, start->TimeOfDay());
        parts.push_back(o);
    }
    if (parts.empty()) return std::nullopt;
    // The latest yearly rule of each kind describes the zone today.
    const Observance* standard = nullptr;
    const Observance* daylight = nullptr;
    for (const Observance& o : parts) {
        if (!o.yearly) continue;
        const Observance*& slot = o.daylight ? daylight : standard;
        if (!slot || o.start > slot->start) slot = &o;
    }
    TimeZone zone = TimeZone::Fixed(0);
    if (standard && daylight) {
        zone.yearly = true;
        zone.standardOffset = standard->to;
        zone.daylightOffset = daylight->to;
        zone.daylightStarts = *daylight->yearly;
        zone.daylightEnds = *standard->yearly;
        zone.initialOffset = standard->to;
        return zone;
    }
    std::sort(parts.begin(), parts.end(), [](const Observance& a, const Observance& b) { return a.start - a.from < b.start - b.from; });
    zone.initialOffset = parts.front().from;
    for (const Observance& o : parts) zone.changes.emplace_back(o.start - o.from, o.to);
    return zone;
}

// The zones a file's TZIDs name, each looked up once.
class ZoneBook {
public:
    ZoneBook(const std::vector<Component>& components, std::vector<ImportError>& notes) : notes_(notes) {
        for (const Component& c : components)
            if (c.name == "VTIMEZONE")
                for (const ContentLine* p : c.props)
                    if (p->name == "TZID") own_.emplace(Unescape(p->value), &c);
    }

    const TimeZone* Utc() const { return &utc_; }

    // None (the device's clock) for a zone nobody knows, said once.
    const TimeZone* Find(const std::string& tzid, int line) {
        auto found = zones_.find(tzid);
        if (found == zones_.end()) {
            found = zones_.emplace(tzid, Resolve(tzid)).first;
            if (!found->second) notes_.push_back({line, "unknown time zone " + tzid + ": its times are taken as the device's"});
        }
        return found->second ? &*found->second : nullptr;
    }

private:
    std::optional<TimeZone> Resolve(const std::string& tzid) const {
        if (auto zone = TimeZone::FromSystem(tzid)) return zone;
        // "/example.org/20050126_1/Europe/Berlin": the IANA name at its end.
        for (std::size_t slash = tzid.find('/'); slash != std::string::npos; slash = tzid.find('/', slash + 1))
            if (auto zone = TimeZone::FromSystem(tzid.substr(slash + 1))) return zone;
        if (const auto own = own_.find(tzid); own != own_.end())
            if (auto zone = ZoneOfComponent(*own->second)) return zone;
        if (const auto iana = IanaOfWindowsZone(tzid)) return TimeZone::FromSystem(*iana);
        return std::nullopt;
    }

    std::vector<ImportError>& notes_;
    std::map<std::string, const Component*> own_;
    std::map<std::string, std::optional<TimeZone>> zones_;
    TimeZone utc_ = TimeZone::Fixed(0);
};

struct Dated {
    int line = 0;
    Stamp stamp;
    std::optional<long> minutes;  // of an RDATE period, on the device's clock
    std::string text;             // as the file writes it
};

// One VEVENT or VTODO as the file gives it.
struct Entry {
    ItemKind kind = ItemKind::Appointment;
    int begin = 0;
    ItemData item;
    std::string uid;
    std::optional<Stamp> start, end, due;
    int startLine = 0;
    int categoriesLine = 0;
    bool datesLeftOut = false;  // a to-do's date the store cannot keep
    std::optional<Span> duration;
    long minutes = 0;  // of an appointment, on the device's clock from its own start
    std::vector<std::pair<int, std::string>> rules;  // RRULE lines: their dates together
    std::vector<std::pair<int, std::string>> exrules;  // EXRULE lines (of the older iCalendar)
    std::vector<Dated> exdates, rdates;
    std::optional<Dated> recurrenceId;
    bool thisAndFuture = false;
    bool cancelled = false;
    int statusLine = 0;  // of its STATUS:CANCELLED
    long sequence = 0;
    std::optional<std::int64_t> stamped;  // DTSTAMP, UTC
    std::optional<long> reminder;  // an event's: minutes before its start
    std::optional<std::int64_t> reminderAt;  // a to-do's: when it rings, on the device's clock

    // How each occurrence's end follows from its start on `zone`'s clock (a series' own): a DTEND
    // keeps the time of day it has there.
    Span SpanIn(const TimeZone* zone) const {
        if (end) return {start->dateOnly ? end->wall - start->wall : WallIn(*end, zone) - WallIn(*start, zone), 0};
        if (duration) return start->dateOnly ? Span{duration->nominal + duration->exact, 0} : *duration;
        return {start->dateOnly ? kSecondsPerDay : 0, 0};
    }
};

// A to-do's date as the store keeps it: on the device's clock.
DATE OnDeviceClock(const Stamp& s) { return OleOfWall(WallIn(s, nullptr)); }

// "2037-01-01": an OLE day as the import names it.
std::string DayText(std::int64_t oleDay) {
    const auto d = platform::pim::FromOleDate(static_cast<double>(oleDay));
    char text[16];
    std::snprintf(text, sizeof text, "%04d-%02d-%02d", d.year, d.month, d.day);
    return text;
}

// The minutes from a start to an end as the device's clock shows them; nothing when the end comes first.
std::optional<long> MinutesBetween(const Stamp& start, const Stamp& end) {
    const bool onWall = start.dateOnly || (!start.zone && !end.zone);
    if ((onWall ? end.wall - start.wall : UtcOf(end) - UtcOf(start)) < 0) return std::nullopt;
    if (start.dateOnly) return static_cast<long>((end.wall - start.wall) / 60);
    return static_cast<long>(FloorDiv(std::max<std::int64_t>(WallIn(end, nullptr) - WallIn(start, nullptr), 0), 60));
}

// The day an exporter means by a date-time naming a day of an all-day series: the midnight of its
// own zone, which may lie hours before or after the day's in UTC.
std::int64_t NearestDay(const Stamp& s) { return s.dateOnly ? s.Day() : FloorDiv(s.wall + kSecondsPerDay / 2, kSecondsPerDay); }

// A time of a series' own dates (EXDATE, RDATE, RECURRENCE-ID) on the series' clock: one without a
// zone is on it already, and one naming a day of an all-day series is that day.
Stamp OnSeriesClock(const Stamp& s, bool allDay, const TimeZone* zone) {
    if (allDay && !s.dateOnly) return Stamp{NearestDay(s) * kSecondsPerDay, true, nullptr};
    if (!allDay && !s.dateOnly && !s.zone) return Stamp{s.wall, false, zone};
    return s;
}

class CalendarReader {
public:
    CalendarReader(const std::vector<Component>& components, std::vector<ImportError>& notes, CalendarCounts& counts)
        : components_(components), notes_(notes), counts_(counts), zones_(components, notes) {}

    Items Read() {
        std::vector<Entry> entries;
        entries.reserve(components_.size());
        for (const Component& c : components_) {
            if (c.name == "VTIMEZONE") continue;
            if (!IsItem(c.name)) {
                Note(c.begin, "the store has no place for " + c.name + "; left out");
                ++counts_.skippedItems;
                continue;
            }
            if (auto e = ReadEntry(c)) entries.push_back(std::move(*e));
            else ++counts_.skippedItems;
        }
        DropRevisions(entries);
        // Changed occurrences go with the series of their UID.
        std::map<std::string, Entry*> masters;
        std::map<const Entry*, std::vector<Entry*>> changes;
        std::map<const Entry*, std::vector<const Entry*>> tasksApart;
        const bool anyChange = std::any_of(entries.begin(), entries.end(), [](const Entry& e) { return e.recurrenceId.has_value(); });
        if (anyChange) {
            for (Entry& e : entries)
                if (!e.recurrenceId && !e.uid.empty() && e.kind == ItemKind::Appointment) masters.emplace(e.uid, &e);
            for (Entry& e : entries)
                if (e.recurrenceId && e.kind == ItemKind::Appointment)
                    if (const auto m = masters.find(e.uid); m != masters.end()) changes[m->second].push_back(&e);
            // A to-do's occurrence given apart (done, moved, renamed or cancelled) replaces that date
            // of its series: the date leaves the series, and the occurrence is a task of its own, as the
            // device keeps one completed there (a cancelled one is left out).
            std::map<std::string, const Entry*> taskSeries;
            for (const Entry& e : entries)
                if (!e.recurrenceId && !e.uid.empty() && e.kind == ItemKind::Task && !e.rules.empty()) taskSeries.emplace(e.uid, &e);
            for (Entry& e : entries) {
                if (!e.recurrenceId || e.kind != ItemKind::Task) continue;
                const auto m = taskSeries.find(e.uid);
                if (m == taskSeries.end()) continue;
                tasksApart[m->second].push_back(&e);
                e.rules.clear();
                e.exrules.clear();
                // What the occurrence does not say of itself is its series'.
                for (const auto& [id, value] : m->second->item.props)
                    if (!e.item.props.count(id)) e.item.props[id] = value;
                if (e.item.categories.empty()) e.item.categories = m->second->item.categories;
                if (!e.start && !e.due) e.due = e.recurrenceId->stamp;
            }
        }
        static const std::vector<Entry*> kNone;
        static const std::vector<const Entry*> kNoneApart;
        Items items;
        items.reserve(entries.size());
        for (Entry& e : entries) {
            if (e.recurrenceId && e.kind == ItemKind::Appointment && masters.count(e.uid)) continue;
            // A cancelled event, series or to-do has no place on the agenda; a series' changed
            // occurrences go with it.
            if (e.cancelled) {
                const char* name = e.kind == ItemKind::Task ? "VTODO" : "VEVENT";
                Note(e.statusLine, std::string("STATUS:CANCELLED; the ") + name + " is left out");
                ++counts_.skippedItems;
                continue;
            }
            if (e.recurrenceId && !e.rules.empty()) ReadOrphanRules(e, entries);
            const auto own = changes.find(&e);
            const auto apart = tasksApart.find(&e);
            if (e.kind == ItemKind::Task) TasksOf(e, apart == tasksApart.end() ? kNoneApart : apart->second, items);
            else AppointmentsOf(e, own == changes.end() ? kNone : own->second, items);
        }
        return items;
    }

private:
    // A changed occurrence (RECURRENCE-ID) that carries a rule, of a series the file does not hold, is
    // that one occurrence, as RFC 5545 has it. Some servers write every series so, with a placeholder
    // RECURRENCE-ID at or before the start (a date long past, or the start itself): one alone with its
    // UID is the series its start and rule describe. Either reading is named.
    void ReadOrphanRules(Entry& e, const std::vector<Entry>& entries) {
        const std::optional<Stamp>& anchor = e.start ? e.start : e.due;
        bool placeholder = false;
        if (anchor) {
            const TimeZone* zone = anchor->dateOnly ? nullptr : anchor->zone;
            const Stamp id = OnSeriesClock(e.recurrenceId->stamp, anchor->dateOnly, zone);
            const bool atOrBefore = anchor->dateOnly ? id.Day() <= anchor->Day() : UtcOf(id) <= UtcOf(*anchor);
            const bool alone = e.uid.empty() || std::none_of(entries.begin(), entries.end(), [&](const Entry& other) {
                return &other != &e && other.kind == e.kind && other.uid == e.uid;
            });
            placeholder = atOrBefore && alone;
        }
        if (placeholder) {
            Note(e.recurrenceId->line, "RECURRENCE-ID at or before the start, and no series of its UID in the file: "
                                       "read as the series its DTSTART and RRULE describe");
            e.recurrenceId.reset();
            return;
        }
        for (const auto& [line, text] : e.rules)
            Note(line, "RRULE of a changed occurrence whose series is not in the file: kept as that one occurrence, "
                       "the rule left out");
        for (const auto& [line, text] : e.exrules)
            Note(line, "EXRULE of a changed occurrence whose series is not in the file: left out");
        e.rules.clear();
        e.exrules.clear();
    }

    // An item given again with its UID (and RECURRENCE-ID) is a revision of it: the one with the highest
    // SEQUENCE stands, then the one stamped last, then the last in the file.
    static void DropRevisions(std::vector<Entry>& entries) {
        using Key = std::tuple<int, std::string, bool, std::int64_t>;
        std::map<Key, std::size_t> latest;
        std::vector<bool> superseded(entries.size(), false);
        auto newer = [](const Entry& a, const Entry& b) {
            if (a.sequence != b.sequence) return a.sequence > b.sequence;
            return a.stamped.value_or(INT64_MIN) >= b.stamped.value_or(INT64_MIN);
        };
        for (std::size_t i = 0; i < entries.size(); ++i) {
            const Entry& e = entries[i];
            if (e.uid.empty()) continue;
            const Stamp* id = e.recurrenceId ? &e.recurrenceId->stamp : nullptr;
            const Key key{static_cast<int>(e.kind), e.uid, id != nullptr, !id ? 0 : id->dateOnly ? id->Day() : UtcOf(*id)};
            const auto [it, fresh] = latest.emplace(key, i);
            if (fresh) continue;
            const bool replaces = newer(e, entries[it->second]);
            superseded[replaces ? it->second : i] = true;
            if (replaces) it->second = i;
        }
        std::vector<Entry> standing;
        standing.reserve(entries.size());
        for (std::size_t i = 0; i < entries.size(); ++i)
            if (!superseded[i]) standing.push_back(std::move(entries[i]));
        entries = std::move(standing);
    }

    void Note(int line, std::string message) { notes_.push_back({line, std::move(message)}); }
    std::nullopt_t Skip(int line, const std::string& name, const std::string& why) {
        Note(line, why + "; " + name + " left out");
        return std::nullopt;
    }

    std::optional<Stamp> StampOf(const ContentLine& line, const std::string& value) {
        // Exchange's names hold commas, escaped in the VTIMEZONE and quoted in the parameter.
        const std::string tzid = Unescape(Param(line, "TZID"));
        const TimeZone* zone = tzid.empty() ? nullptr : zones_.Find(tzid, line.number);
        // A value is read by its shape, whatever its VALUE says ("VALUE=DATE:20250804T120000").
        return ParseStamp(value, zone, zones_.Utc());
    }

    // EXDATE and RDATE lists; a bad value is left out on its own.
    void ReadDates(const ContentLine& line, std::vector<Dated>& out) {
        for (const std::string& value : SplitEscaped(line.value, ',')) {
            const std::size_t slash = value.find('/');
            const auto s = StampOf(line, value.substr(0, slash));
            if (!s) {
                Note(line.number, "bad date " + value + " left out");
                continue;
            }
            Dated d{line.number, *s, std::nullopt, value};
            if (slash != std::string::npos) {
                const std::string tail = value.substr(slash + 1);
                if (const auto end = StampOf(line, tail)) d.minutes = MinutesBetween(*s, *end);
                else if (const auto span = ParseSpan(tail); span && span->nominal + span->exact >= 0)
                    d.minutes = DeviceMinutes(*s, *span);
                if (!d.minutes) {
                    Note(line.number, "bad period " + value + " left out");
                    continue;
                }
            }
            out.push_back(d);
        }
    }

    // An alarm as the store keeps it.
    struct Alarm {
        int line = 0;
        std::string trigger;
        std::int64_t lead = 0;  // the larger, the earlier it rings: an event's minutes before its start,
                                // or the seconds a to-do's rings before the device clock's zero
    };

    // The alarm's TRIGGER: a time, or a duration from the item's start or, RELATED=END, its end (a
    // to-do's due time); nothing for one the store cannot keep, which is named.
    std::optional<Alarm> ReadAlarm(const Component& alarm, const Entry& e) {
        auto find = [&](std::string_view name) {
            const auto found = std::find_if(alarm.props.begin(), alarm.props.end(),
                                            [&](const ContentLine* p) { return p->name == name; });
            return found == alarm.props.end() ? nullptr : *found;
        };
        // Some calendars write "no alarm" so, with a trigger decades before the item: it must never
        // become the reminder, nor push out one that rings.
        if (const ContentLine* action = find("ACTION"); action && Upper(Trimmed(action->value)) == "NONE") {
            Note(action->number, "an alarm of ACTION:NONE never alerts; left out");
            return std::nullopt;
        }
        const ContentLine* found = find("TRIGGER");
        if (!found) {
            Note(alarm.begin, "VALARM without TRIGGER left out");
            return std::nullopt;
        }
        const ContentLine& p = *found;
        std::optional<Stamp> at;
        std::optional<long> offset;  // minutes
        if (Upper(Param(p, "VALUE")) == "DATE-TIME" || ParseStamp(p.value, nullptr, zones_.Utc())) at = StampOf(p, p.value);
        else offset = ParseDuration(p.value);
        if (!at && !offset) {
            Note(p.number, "bad trigger " + p.value + "; alarm left out");
            return std::nullopt;
        }
        const bool fromEnd = Upper(Param(p, "RELATED")) == "END";
        if (e.kind == ItemKind::Appointment) {
            const long before = at ? static_cast<long>((UtcOf(*e.start) - UtcOf(*at)) / 60) : -*offset - (fromEnd ? e.minutes : 0);
            if (before < 0) {
                Note(p.number, "alarm after the start left out");
                return std::nullopt;
            }
            return Alarm{p.number, Trimmed(p.value), before};
        }
        if (at) return Alarm{p.number, Trimmed(p.value), -WallIn(*at, nullptr)};
        const std::optional<Stamp>& own = fromEnd ? e.due : e.start;
        const std::optional<Stamp>& other = fromEnd ? e.start : e.due;
        if (!own && !other) {
            Note(p.number, "alarm of a VTODO without DTSTART or DUE left out");
            return std::nullopt;
        }
        if (!own)
            Note(p.number, std::string("TRIGGER relative to the ") + (fromEnd ? "DUE" : "DTSTART") +
                               " the VTODO does not have: read relative to its " + (fromEnd ? "DTSTART" : "DUE"));
        return Alarm{p.number, Trimmed(p.value), -(WallIn(own ? *own : *other, nullptr) + *offset * 60LL)};
    }

    // The store keeps one reminder: the earliest alarm; the others are named, but for one at the same
    // moment (a sound and a message given apart), which loses nothing.
    void KeepEarliestAlarm(const std::vector<Alarm>& alarms, Entry& e) {
        if (alarms.empty()) return;
        const Alarm& kept = *std::max_element(alarms.begin(), alarms.end(),
                                              [](const Alarm& a, const Alarm& b) { return a.lead < b.lead; });
        for (const Alarm& a : alarms)
            if (a.lead != kept.lead)
                Note(a.line, "the store keeps one reminder, the earliest; alarm " + a.trigger + " left out");
        if (e.kind == ItemKind::Appointment) e.reminder = static_cast<long>(kept.lead);
        else e.reminderAt = -kept.lead;
    }

    std::optional<Entry> ReadEntry(const Component& c) {
        Entry e;
        e.kind = c.name == "VEVENT" ? ItemKind::Appointment : ItemKind::Task;
        e.begin = c.begin;
        e.item = platform::pim::NewItem(e.kind);
        ItemData& item = e.item;
        const bool appointment = e.kind == ItemKind::Appointment;
        if (appointment) item.SetInt(PIMPR_REMINDER_SET, 0);
        std::optional<Stamp> completed;
        int endLine = 0;
        const ContentLine* startProp = nullptr;
        const ContentLine* dueProp = nullptr;
        const ContentLine* durationProp = nullptr;
        bool tentative = false;
        // A to-do's date on the store's mark for none or past it is left out, never kept as none.
        auto keptTaskDate = [&](std::optional<Stamp>& slot, const ContentLine* line) {
            if (!slot || DateKept(OnDeviceClock(*slot))) return slot.has_value();
            Note(line->number, "bad date " + line->value + "; " + line->name + " left out");
            slot.reset();
            e.datesLeftOut = true;
            return false;
        };
        for (const ContentLine* p : c.props) {
            const ContentLine& line = *p;
            const std::string what = Upper(Trimmed(line.value));
            // Text in its own character set: one the device cannot read is left out, one read as
            // another than it says is named.
            auto text = [&]() -> std::optional<std::string> {
                std::string why;
                auto read = ReadValueText(line, why);
                if (!read) return Skip(line.number, line.name, why);
                if (const std::string note = GuessedCharsetNote(line, *read); !note.empty()) Note(line.number, note);
                return std::move(read->utf8);
            };
            auto setText = [&](CEPROPID id) {
                if (const auto utf8 = text()) item.SetText(id, DeviceText(Unescape(*utf8)));
            };
            auto date = [&](std::optional<Stamp>& slot) {
                slot = StampOf(line, line.value);
                if (!slot) Note(line.number, "bad date " + line.value + " left out");
                return slot.has_value();
            };
            if (line.name == "SUMMARY") setText(PIMPR_SUBJECT);
            else if (line.name == "LOCATION" && appointment) setText(PIMPR_LOCATION);
            else if (line.name == "DESCRIPTION") setText(PIMPR_BODY_TEXT);
            else if (line.name == "CATEGORIES") {
                e.categoriesLine = line.number;
                if (const auto utf8 = text()) AddCategoriesValue(*utf8, item.categories);
            } else if (line.name == "CLASS") item.SetInt(PIMPR_SENSITIVITY, what == "PUBLIC" ? olNormal : olPrivate);
            else if (line.name == "DTSTART") {
                e.startLine = line.number;
                startProp = &line;
                if (!date(e.start) && appointment) return Skip(line.number, c.name, "bad date " + line.value);
            } else if (line.name == "DTEND" && appointment) {
                if (date(e.end)) endLine = line.number;
            } else if (line.name == "DUE" && !appointment) {
                dueProp = &line;
                date(e.due);
            } else if (line.name == "DURATION") {
                durationProp = &line;
                e.duration = ParseSpan(line.value);
                if (!e.duration || e.duration->nominal + e.duration->exact < 0) {
                    Note(line.number, "bad duration " + line.value + " left out");
                    e.duration.reset();
                }
            } else if (line.name == "RRULE") e.rules.emplace_back(line.number, line.value);
            else if (line.name == "EXRULE") e.exrules.emplace_back(line.number, line.value);
            else if (line.name == "UID") e.uid = line.value;
            else if (line.name == "SEQUENCE") e.sequence = std::atol(line.value.c_str());
            else if (line.name == "DTSTAMP") {
                if (const auto at = ParseStamp(line.value, nullptr, zones_.Utc())) e.stamped = UtcOf(*at);
            }
            else if (line.name == "RECURRENCE-ID") {
                const auto s = StampOf(line, line.value);
                if (!s) return Skip(line.number, c.name, "bad date " + line.value);
                e.recurrenceId = Dated{line.number, *s, std::nullopt, line.value};
                e.thisAndFuture = Upper(Param(line, "RANGE")) == "THISANDFUTURE";
            } else if (line.name == "EXDATE") ReadDates(line, e.exdates);
            else if (line.name == "RDATE") ReadDates(line, e.rdates);
            else if (line.name == "STATUS") {
                // A to-do is done or not; an event's TENTATIVE is its busy status unless it leaves the time free.
                e.cancelled = what == "CANCELLED";
                if (e.cancelled) e.statusLine = line.number;
                else if (what == "COMPLETED" && !appointment) item.SetInt(PIMPR_COMPLETE, 1);
                else if (what == "TENTATIVE" && appointment) tentative = true;
                else if (!what.empty() && !(appointment ? OneOf(what, kEventStatus) : OneOf(what, kTodoStatus)))
                    Note(line.number,
                         "the store has no place for STATUS " + line.value + " of a " + c.name + "; left out");
            } else if (line.name == "TRANSP" && appointment) item.SetInt(PIMPR_BUSY_STATUS, what == "TRANSPARENT" ? olFree : olBusy);
            else if (line.name == "PRIORITY" && !appointment) {
                const int p = std::atoi(line.value.c_str());
                item.SetInt(PIMPR_IMPORTANCE, p >= 1 && p <= 4 ? olImportanceHigh : p >= 6 ? olImportanceLow : olImportanceNormal);
            } else if (line.name == "COMPLETED" && !appointment) {
                if (date(completed) && keptTaskDate(completed, &line)) {
                    item.SetInt(PIMPR_COMPLETE, 1);
                    item.SetDate(PIMPR_DATE_COMPLETED, OnDeviceClock(*completed));
                }
            } else if (line.name == "PERCENT-COMPLETE" && !appointment) {
                // The store keeps a to-do done or not.
                const long percent = std::atol(line.value.c_str());
                if (percent == 100) item.SetInt(PIMPR_COMPLETE, 1);
                else if (percent != 0) Note(line.number, "the store keeps a to-do done or not; PERCENT-COMPLETE " + line.value + " left out");
            } else if (!OneOf(line.name, kAboutTheItem) && line.value.find_first_not_of(" \t") != std::string::npos) {
                Note(line.number, "the store has no place for " + line.name + " of a " + c.name + "; left out");
            }
        }
        // An end or due date without a zone beside a start in one is on the start's clock.
        if (e.start && !e.start->dateOnly)
            for (std::optional<Stamp>* other : {&e.end, &e.due})
                if (*other) **other = OnSeriesClock(**other, false, e.start->zone);
        if (!appointment && e.duration) {
            // A to-do's DURATION runs from its start to when it is due; with no start, or beside a DUE,
            // it says nothing the store keeps.
            if (e.start && !e.due) {
                const std::int64_t wall = WallIn(*e.start, nullptr) + DeviceMinutes(*e.start, *e.duration) * 60LL;
                e.due = Stamp{wall, e.start->dateOnly && FloorDiv(wall, kSecondsPerDay) * kSecondsPerDay == wall, nullptr};
                dueProp = durationProp;
            } else {
                Note(durationProp->number, std::string("DURATION of a VTODO ") + (e.due ? "beside DUE" : "without DTSTART") +
                                               " left out");
            }
        }
        if (!appointment) {
            keptTaskDate(e.start, startProp);
            keptTaskDate(e.due, dueProp);
        }
        if (tentative && item.Int(PIMPR_BUSY_STATUS, olBusy) != olFree) item.SetInt(PIMPR_BUSY_STATUS, olTentative);
        if (appointment) {
            if (!e.start) return Skip(c.begin, c.name, "VEVENT without DTSTART");
            // The device keeps times on its own clock: the length is what its clock shows between them.
            if (e.end && !MinutesBetween(*e.start, *e.end)) {
                Note(endLine, "DTEND before DTSTART left out");
                e.end.reset();
            }
            e.minutes = e.end ? *MinutesBetween(*e.start, *e.end) : DeviceMinutes(*e.start, e.SpanIn(e.start->zone));
        }
        std::vector<Alarm> alarms;
        for (const Component& child : c.children) {
            if (child.name != "VALARM") Note(child.begin, "the store has no place for " + child.name + " of a " + c.name + "; left out");
            else if (auto alarm = ReadAlarm(child, e)) alarms.push_back(std::move(*alarm));
        }
        KeepEarliestAlarm(alarms, e);
        return e;
    }

    // The last start an UNTIL leaves in, on the series' clock: a date ends with its day.
    std::optional<std::int64_t> UntilWall(const std::string& text, const TimeZone* zone, bool allDay) {
        const auto until = ParseStamp(text, nullptr, zones_.Utc());
        if (!until) return std::nullopt;
        if (until->dateOnly || allDay) return (NearestDay(*until) + 1) * kSecondsPerDay - 1;
        return until->zone ? WallIn(*until, zone) : until->wall;
    }

    // An RRULE or EXRULE value; the parts passed over are named, and a rule that cannot be read is
    // named with what becomes of it (`leftOut`), and is none. Either sets `changed`.
    std::optional<Recur> ReadRule(int line, const std::string& text, const char* leftOut, bool& changed) {
        std::string why;
        std::vector<std::string> passed;
        auto rule = ParseRecur(text, why, passed);
        for (const std::string& p : passed) Note(line, p);
        changed = changed || !passed.empty() || !rule;
        if (!rule) Note(line, why + "; " + leftOut);
        return rule;
    }

    // The item's rules from `start` (on the series' clock), each with the last start it may give; one
    // that cannot be read is named and left out, and `changed` set.
    std::vector<BoundRule> BoundRulesOf(const Entry& e, std::int64_t start, const TimeZone* zone, bool allDay, bool& changed) {
        std::vector<BoundRule> bound;
        for (const auto& [line, text] : e.rules) {
            const auto rule = ReadRule(line, text, "the rule is left out, its start kept", changed);
            if (!rule) continue;
            std::int64_t last = LastStoredWall();
            if (!rule->until.empty()) {
                const auto until = UntilWall(rule->until, zone, allDay);
                if (!until) {
                    Note(line, "bad UNTIL " + rule->until + "; the rule is left out, its start kept");
                    changed = true;
                    continue;
                }
                if (*until < start) Note(line, "UNTIL " + rule->until + " lies before the start: kept as the one appointment at the start");
                last = *until;
            }
            bound.push_back({*rule, last});
        }
        return bound;
    }

    // A rule the store keeps as its first date alone is named with why.
    void NoteFirstDateOnly(const Entry& e, const StoredRule& stored, bool& changed) {
        if (stored.changed.empty()) return;
        Note(e.rules.front().first, "RRULE: " + stored.changed + "; only the first date is kept");
        changed = true;
    }

    // How the store keeps the dates of the item's rules from `start` (on the series' clock); what it
    // cannot keep as the file gives it is named, and `changed` set.
    StoredRule RulesOf(const Entry& e, std::int64_t start, const TimeZone* zone, bool allDay, bool& changed) {
        StoredRule stored = StoreRules(BoundRulesOf(e, start, zone, allDay, changed), start);
        NoteFirstDateOnly(e, stored, changed);
        return stored;
    }

    // The last start of the series' rules from `start`; none when one of them has no end.
    std::optional<std::int64_t> LastStart(const Entry& e, std::int64_t start, const TimeZone* zone, bool allDay) {
        std::int64_t last = start;
        for (const auto& [line, text] : e.rules) {
            std::string why;
            std::vector<std::string> passed;
            const auto rule = ParseRecur(text, why, passed);
            if (!rule) continue;  // left out, and named, with its rule
            if (rule->count) {
                ExpandRecur(*rule, start, LastStoredWall(), [&](std::int64_t t) {
                    last = std::max(last, t);
                    return true;
                });
                continue;
            }
            const auto until = rule->until.empty() ? std::nullopt : UntilWall(rule->until, zone, allDay);
            if (!until) return std::nullopt;
            last = std::max(last, *until);
        }
        return last;
    }

    // EXRULE, which RFC 5545 no longer has: the starts it gives are deleted occurrences. The store
    // keeps them where there is an end to them, the series' or the rule's own; otherwise the rule is
    // left out and named.
    void AddExruleDates(Entry& e, std::int64_t start, const TimeZone* zone, bool allDay, bool& changed) {
        constexpr std::size_t kMostDates = 10000;
        if (e.exrules.empty()) return;
        const auto seriesLast = LastStart(e, start, zone, allDay);
        for (const auto& [line, text] : e.exrules) {
            const auto rule = ReadRule(line, text, "EXRULE left out", changed);
            if (!rule) continue;
            std::int64_t last = seriesLast.value_or(LastStoredWall());
            bool ends = seriesLast || rule->count;
            if (!rule->until.empty()) {
                const auto until = UntilWall(rule->until, zone, allDay);
                if (!until) {
                    Note(line, "bad UNTIL " + rule->until + "; EXRULE left out");
                    changed = true;
                    continue;
                }
                last = std::min(last, *until);
                ends = true;
            }
            std::vector<std::int64_t> starts;
            if (ends)
                ExpandRecur(*rule, start, last, [&](std::int64_t t) {
                    starts.push_back(t);
                    return starts.size() <= kMostDates;
                });
            if (!ends || starts.size() > kMostDates) {
                Note(line, std::string(ends ? "EXRULE deletes more than 10000 occurrences"
                                            : "EXRULE of a series without end deletes occurrences without end") +
                               ", more than the store keeps; left out");
                changed = true;
                continue;
            }
            for (const std::int64_t t : starts)
                e.exdates.push_back({line, Stamp{t, allDay, allDay ? nullptr : zone}, std::nullopt, {}});
        }
    }

    // Whether the store keeps an appointment that rings `minutes` before each occurrence of `pattern`
    // (none set: before its one start), by the rule every save checks. Series, single appointments
    // and changed occurrences are all checked by it.
    static bool ReminderKept(const RecurrenceData& pattern, std::int64_t minutes) {
        ItemData probe;
        probe.kind = ItemKind::Appointment;
        probe.recurrence = pattern;
        probe.SetInt(PIMPR_REMINDER_SET, 1);
        probe.SetInt(PIMPR_REMINDER_MINUTES_BEFORE_START, minutes);
        return SUCCEEDED(platform::pim::PrepareForSave(probe));
    }

    // Saves nothing the store would refuse: a reminder it cannot keep is left out, an item it cannot
    // keep at all is named.
    void Keep(std::optional<ItemData> item, int begin, Items& items) {
        if (!item) return;
        const bool appointment = item->kind == ItemKind::Appointment;
        if (item->Int(PIMPR_REMINDER_SET, 0) != 0 &&
            (appointment ? !ReminderKept(item->recurrence, item->Int(PIMPR_REMINDER_MINUTES_BEFORE_START, 0))
                         : FAILED(platform::pim::PrepareForSave(*item)))) {
            Note(begin, "reminder the store cannot keep left out");
            item->SetInt(PIMPR_REMINDER_SET, 0);
        }
        if (FAILED(platform::pim::PrepareForSave(*item))) {
            Note(begin, "item with dates the store cannot keep left out");
            ++counts_.skippedItems;
            return;
        }
        items.push_back(std::move(*item));
    }

    // A to-do, and the tasks its series keeps apart from it. `apart`: the series' occurrences the file
    // gives apart (RECURRENCE-ID), each a task of its own.
    void TasksOf(const Entry& e, const std::vector<const Entry*>& apart, Items& items) {
        ItemData item = e.item;
        std::optional<DATE> start, due;
        if (e.start) start = OnDeviceClock(*e.start);
        if (e.due) due = OnDeviceClock(*e.due);
        // A to-do keeps its due date before a start that comes after it.
        bool datesChanged = e.datesLeftOut;
        if (start && due && platform::pim::OleDay(*start) > platform::pim::OleDay(*due)) {
            Note(e.startLine, "DTSTART after DUE left out");
            start.reset();
            datesChanged = true;
        }
        if (start && !due) {
            Note(e.startLine, "DTSTART without DUE: the store keeps no start without a due date; due on its start day");
            due = start;
            datesChanged = true;
        }
        if (start) item.SetDate(PIMPR_START_DATE, *start);
        if (due) item.SetDate(PIMPR_DUE_DATE, *due);
        if (e.reminderAt) {
            item.SetInt(PIMPR_REMINDER_SET, 1);
            item.SetDate(PIMPR_REMINDER_TIME, OleOfWall(*e.reminderAt));
        }
        for (const auto& [line, text] : e.exrules) Note(line, "a to-do keeps no EXRULE; left out");
        if (datesChanged || !e.exrules.empty()) ++counts_.changedItems;
        if (e.rules.empty() && e.rdates.empty()) return Keep(std::move(item), e.begin, items);
        bool changed = false;
        SeriesTasksOf(e, apart, start ? e.start : e.due, std::move(item), changed, items);
        if (changed && !datesChanged && e.exrules.empty()) ++counts_.changedItems;
    }

    // A to-do series: its rule gives the starts (from `from`, its DTSTART or else its DUE) on the clock
    // of the to-do's zone, and the store keeps the pattern that gives most of their due dates, each
    // start kept on the day the device's clock shows when it falls due, the first's distance after it.
    // A due date off that pattern, and an RDATE, is a task of its own. A date of the series (EXDATE,
    // RDATE, RECURRENCE-ID) names a start too. `first`: the task of its first occurrence.
    void SeriesTasksOf(const Entry& e, const std::vector<const Entry*>& apart, const std::optional<Stamp>& from,
                       ItemData first, bool& changed, Items& items) {
        const bool allDay = from && from->dateOnly;
        const TimeZone* zone = from && !allDay ? from->zone : nullptr;
        const std::int64_t wall = from ? from->wall : WallOfOle(platform::pim::OleNow());
        const std::int64_t dueWall = first.Has(PIMPR_DUE_DATE) ? WallOfOle(first.Date(PIMPR_DUE_DATE)) : wall;
        TodoSeries todo;
        todo.clock.zone = zone;
        // On one clock a due date lies whole days after its start; across zones, the time that passes.
        todo.clock.dueTime = dueWall - FloorDiv(dueWall, kSecondsPerDay) * kSecondsPerDay;
        todo.clock.days = FloorDiv(dueWall, kSecondsPerDay) - FloorDiv(wall, kSecondsPerDay);
        if (zone) todo.clock.passes = UtcOf(Stamp{dueWall, false, nullptr}) - zone->UtcOfWall(wall);
        todo.first = std::move(first);
        todo.firstStart = wall;
        const std::vector<BoundRule> bound = BoundRulesOf(e, wall, zone, allDay, changed);
        todo.Follow(bound);
        auto onClock = [&](const Stamp& s) { return WallIn(OnSeriesClock(s, allDay, zone), zone); };
        // A time with a zone beside a floating start names the series' own wall clock where that is
        // one of its starts, else the moment it names, as an event's does; none where neither is.
        auto startOf = [&](const Stamp& s) -> std::optional<std::int64_t> {
            const std::int64_t moment = onClock(s);
            if (allDay || zone || !from || s.dateOnly || !s.zone || moment > todo.starts.back()) return moment;
            for (const std::int64_t t : {s.wall, moment})
                if (std::binary_search(todo.starts.begin(), todo.starts.end(), t)) return t;
            return std::nullopt;
        };
        for (const Dated& x : e.exdates) {
            if (const auto t = startOf(x.stamp)) todo.deleted.emplace(OleDayOfWall(*t), *t);
            else Note(x.line, "EXDATE " + x.text + " beside a floating DTSTART is no date of the series, on its clock or the device's; left out");
        }
        for (const Entry* o : apart) {
            const std::int64_t t = startOf(o->recurrenceId->stamp).value_or(onClock(o->recurrenceId->stamp));
            todo.apart.emplace(OleDayOfWall(t), t);
        }

        std::optional<DuePattern> kept;
        if (!bound.empty()) {
            StoredRule dueDates;
            kept = DuePatternOf(bound, todo, dueDates);
            if (!kept) NoteRuleLeftOut(e, dueDates, changed);
        }
        KeptTodo out;
        std::set<std::int64_t> given;  // the start days the series keeps
        if (kept) {
            out = KeepOnDuePattern(*kept, todo);
            for (const DueDate& d : todo.dates) given.insert(d.startDay);
            NoteDueDatesApart(e, todo, out, changed);
        } else {
            // Without its rule the to-do is its first date neither given apart nor deleted.
            const auto open = std::find_if(todo.starts.begin(), todo.starts.end(), [&](std::int64_t t) { return !todo.TakenOut(OleDayOfWall(t)); });
            if (open != todo.starts.end()) {
                out.series = todo.TaskAt(*open);
                given.insert(OleDayOfWall(*open));
            }
        }
        // An RDATE is a task of its own, once, unless the series keeps its date or the file deletes
        // it or gives it apart.
        for (const Dated& r : e.rdates) {
            if (!from) {
                Note(r.line, "RDATE of a VTODO without DTSTART or DUE left out");
                changed = true;
                continue;
            }
            const std::int64_t t = onClock(r.stamp);
            if (todo.TakenOut(OleDayOfWall(t)) || !given.insert(OleDayOfWall(t)).second) continue;
            if (kept && out.series && t > todo.starts.back() && IsPatternDay(kept->pattern, OleDayOfWall(todo.clock.DueWall(t)))) continue;
            out.own.push_back(t);
            ++counts_.taskDates;
        }
        if (!out.series && apart.empty() && out.own.empty()) {
            Note(e.begin, "every date of the VTODO is taken away by its EXDATE; nothing of it kept");
            ++counts_.skippedItems;
        }
        Keep(std::move(out.series), e.begin, items);
        std::sort(out.own.begin(), out.own.end());
        for (const std::int64_t t : out.own) Keep(todo.TaskAt(t), e.begin, items);
    }

    // A rule no pattern keeps most of the due dates of is left out, named with why.
    void NoteRuleLeftOut(const Entry& e, const StoredRule& dueDates, bool& changed) {
        NoteFirstDateOnly(e, dueDates, changed);
        if (dueDates.changed.empty() && (!dueDates.patterns.empty() || dueDates.dates.size() > 1)) {
            Note(e.rules.front().first, "a to-do keeps one pattern and its rule needs more; the rule is left out");
            changed = true;
        }
    }

    // Due dates the pattern does not give are named, each a task of its own, and so is the day from
    // which it gives them otherwise than the file.
    void NoteDueDatesApart(const Entry& e, const TodoSeries& todo, const KeptTodo& kept, bool& changed) {
        const int line = e.rules.front().first;
        if (kept.standing > 0) {
            const std::string dates = kept.standing == 1 ? "1 due date" : std::to_string(kept.standing) + " due dates";
            Note(line, "RRULE: " + dates + " before the day of the import (" + DayText(todo.today) +
                           ") on other days than its pattern gives; the series stands for them");
            changed = true;
        }
        if (!kept.own.empty()) {
            const std::string dates = kept.own.size() == 1 ? "1 due date falls on another day"
                                                           : std::to_string(kept.own.size()) + " due dates fall on other days";
            Note(line, "RRULE: " + dates + " than its pattern gives (the first " + DayText(OleDayOfWall(todo.clock.DueWall(kept.own.front()))) +
                           "); each is a task of its own");
            counts_.taskDates += static_cast<int>(kept.own.size());
            changed = true;
        }
        if (kept.patternFrom) {
            Note(line, "from " + DayText(*kept.patternFrom) + " on the pattern alone gives its due dates, some on other days than the file's");
            changed = true;
        }
    }

    // A part of a series: a pattern of its rules, or what follows a change of this and all future
    // occurrences.
    struct Part {
        RecurrenceData pattern;  // over the series' own days
        std::vector<std::int64_t> skipped;  // days of the pattern its rules do not give
        std::int64_t dayShift = 0;
        std::int64_t timeOfDay = 0;
        Span span;
        ItemData item;
        KeptSeries kept;

        bool Holds(std::int64_t day) const {
            return IsPatternDay(pattern, day) && std::find(skipped.begin(), skipped.end(), day) == skipped.end();
        }
    };

    // A date of the series kept as an appointment of its own.
    struct OwnDate {
        enum class From { Start, Rule, Rdate };
        std::int64_t wall = 0;  // on the series' clock
        bool dateOnly = false;
        long minutes = 0;
        From from = From::Start;
        const Entry* change = nullptr;  // a change of this and all future dates that moved it
    };

    static bool SameCategories(const ItemData& a, const ItemData& b) {
        auto sorted = [](std::vector<std::u16string> names) {
            std::sort(names.begin(), names.end());
            return names;
        };
        return sorted(a.categories) == sorted(b.categories);
    }

    static void SetException(ItemData& series, const ExceptionData& e) {
        std::erase_if(series.exceptions, [&](const ExceptionData& x) { return x.originalDay == e.originalDay; });
        series.exceptions.push_back(e);
    }

    // A changed occurrence on its series: its alarms are its own (the earliest of them, or none).
    static ItemData Overlay(const ItemData& base, const Entry& change) {
        ItemData item = base;
        for (const auto& [id, value] : change.item.props) item.props[id] = value;
        if (!change.item.categories.empty()) item.categories = change.item.categories;
        item.SetInt(PIMPR_REMINDER_SET, change.reminder ? 1 : 0);
        if (change.reminder) item.SetInt(PIMPR_REMINDER_MINUTES_BEFORE_START, *change.reminder);
        return item;
    }

    static ItemData OwnAppointment(ItemData item, std::int64_t localWall, long minutes) {
        item.recurrence = RecurrenceData{};
        item.exceptions.clear();
        item.SetDate(PIMPR_START, OleOfWall(localWall));
        item.SetInt(PIMPR_DURATION, minutes);
        return item;
    }

    void AppointmentsOf(Entry& e, const std::vector<Entry*>& changes, Items& items) {
        const std::size_t before = items.size();
        const int skippedBefore = counts_.skippedItems;
        const bool allDay = e.start->dateOnly;
        const TimeZone* zone = allDay ? nullptr : e.start->zone;
        ItemData base = std::move(e.item);
        base.SetInt(PIMPR_ALL_DAY_EVENT, allDay ? 1 : 0);
        base.SetInt(PIMPR_DURATION, e.minutes);
        if (e.reminder) {
            base.SetInt(PIMPR_REMINDER_SET, 1);
            base.SetInt(PIMPR_REMINDER_MINUTES_BEFORE_START, *e.reminder);
        }
        const std::int64_t start = e.start->wall;  // on the series' clock
        const std::int64_t timeOfDay = e.start->TimeOfDay();
        // A changed occurrence is one occurrence, whatever rule it carries.
        StoredRule stored;
        bool changed = false;
        if (!e.rules.empty() && !e.recurrenceId) stored = RulesOf(e, start, zone, allDay, changed);
        else stored.dates = {start};
        if (!e.recurrenceId) AddExruleDates(e, start, zone, allDay, changed);
        if (changed) ++counts_.changedItems;
        for (std::vector<Dated>* dates : {&e.exdates, &e.rdates})
            for (Dated& d : *dates) d.stamp = OnSeriesClock(d.stamp, allDay, zone);
        for (Entry* change : changes) change->recurrenceId->stamp = OnSeriesClock(change->recurrenceId->stamp, allDay, zone);
        auto dayOf = [](std::int64_t wall) { return OleDayOfWallDay(FloorDiv(wall, kSecondsPerDay)); };
        std::vector<Part> parts;
        for (const StoredRule::Pattern& p : stored.patterns) parts.push_back({p.pattern, p.skipped, 0, timeOfDay, e.SpanIn(zone), base, {}});
        // The part whose pattern gives a time of the file, if one does.
        auto partAt = [&](const Stamp& s) -> Part* {
            const std::int64_t wall = WallIn(s, zone);
            if (!s.dateOnly && wall - FloorDiv(wall, kSecondsPerDay) * kSecondsPerDay != timeOfDay) return nullptr;
            for (Part& p : parts)
                if (p.Holds(dayOf(wall))) return &p;
            return nullptr;
        };
        // A time with a zone beside a floating start: writers most often give the series' own wall
        // clock with a Z, so it is read so where that is a date of the series, else as the moment it
        // names. An EXDATE that is neither takes nothing away, and is named.
        if (!allDay && !zone) {
            auto isDate = [&](const Stamp& s) {
                const std::int64_t wall = WallIn(s, zone);
                return partAt(s) || std::find(stored.dates.begin(), stored.dates.end(), wall) != stored.dates.end() ||
                       std::any_of(e.rdates.begin(), e.rdates.end(), [&](const Dated& r) { return WallIn(r.stamp, zone) == wall; });
            };
            auto read = [&](Dated& d) {
                if (d.stamp.dateOnly || !d.stamp.zone) return true;
                if (const Stamp wall{d.stamp.wall, false, nullptr}; isDate(wall)) d.stamp = wall;
                return isDate(d.stamp);
            };
            for (Dated& x : e.exdates)
                if (!read(x))
                    Note(x.line, "EXDATE " + x.text + " beside a floating DTSTART is no date of the series, on its clock "
                                 "or the device's; left out");
            for (Entry* change : changes) read(*change->recurrenceId);
        }
        // A change of this and all future occurrences ends each pattern before it and starts another.
        std::vector<const Entry*> ordered(changes.begin(), changes.end());
        std::sort(ordered.begin(), ordered.end(), [&](const Entry* a, const Entry* b) {
            return WallIn(a->recurrenceId->stamp, zone) < WallIn(b->recurrenceId->stamp, zone);
        });
        for (const Entry* change : ordered) {
            if (!change->thisAndFuture || !partAt(change->recurrenceId->stamp)) continue;
            const std::int64_t day = dayOf(WallIn(change->recurrenceId->stamp, zone));
            const std::int64_t moved = WallIn(*change->start, zone);
            for (std::size_t i = 0, n = parts.size(); i < n; ++i) {
                long before = 0;
                std::optional<std::int64_t> first;
                platform::pim::ForEachPatternDay(parts[i].pattern, platform::pim::OleDay(parts[i].pattern.patternStart), [&](std::int64_t d) {
                    if (d >= day) first = d;
                    else ++before;
                    return !first;
                });
                if (!first) continue;
                Part next = parts[i];
                next.pattern.patternStart = static_cast<double>(*first);
                const bool counted = !next.pattern.noEndDate && next.pattern.occurrences > 0;
                if (counted) next.pattern.occurrences -= before;
                next.dayShift = dayOf(moved) - day;
                next.timeOfDay = moved - FloorDiv(moved, kSecondsPerDay) * kSecondsPerDay;
                next.span = change->SpanIn(zone);
                next.item = Overlay(base, *change);
                if (before == 0) {
                    parts[i] = std::move(next);
                    continue;
                }
                if (counted) parts[i].pattern.occurrences = before;
                else {
                    parts[i].pattern.noEndDate = false;
                    parts[i].pattern.patternEnd = static_cast<double>(day - 1);
                }
                parts.push_back(std::move(next));
            }
        }
        std::vector<ItemData> own;
        bool clockNamed = false;
        for (Part& part : parts) {
            SourceSeries source{part.pattern, part.timeOfDay, zone, part.span};
            ShiftPattern(source.pattern, part.dayShift);
            part.kept = KeepSeries(source, part.item);
            if (part.kept.deviceClockFrom && !std::exchange(clockNamed, true)) {
                Note(e.startLine, "from " + DayText(*part.kept.deviceClockFrom) +
                                      " on the occurrences keep the device's clock, not the time of the file's zone");
                ++counts_.changedItems;
            }
            for (const KeptSeries::Own& o : part.kept.own) own.push_back(OwnAppointment(part.item, o.start, o.minutes));
            for (const std::int64_t d : part.skipped) {
                if (!IsPatternDay(part.pattern, d)) continue;
                ExceptionData ex;
                ex.originalDay = part.kept.StoredDay(d + part.dayShift);
                ex.deleted = true;
                SetException(part.item, ex);
            }
        }
        auto storedDay = [&](const Part& part, const Stamp& s) { return part.kept.StoredDay(dayOf(WallIn(s, zone)) + part.dayShift); };
        for (const Dated& x : e.exdates) {
            if (Part* part = partAt(x.stamp)) {
                ExceptionData ex;
                ex.originalDay = storedDay(*part, x.stamp);
                ex.deleted = true;
                SetException(part->item, ex);
            }
        }
        // Dates no pattern gives: the start, the rules' dates the store keeps one by one, and RDATEs.
        std::vector<OwnDate> ownDates;
        for (const std::int64_t wall : stored.dates) {
            const bool first = wall == start;
            ownDates.push_back({wall, allDay, first ? e.minutes : DeviceMinutes(zone, wall, e.SpanIn(zone)),
                                first ? OwnDate::From::Start : OwnDate::From::Rule});
        }
        auto sameDate = [](const OwnDate& o, std::int64_t wall, bool dateOnly) {
            return o.dateOnly || dateOnly ? FloorDiv(o.wall, kSecondsPerDay) == FloorDiv(wall, kSecondsPerDay) : o.wall == wall;
        };
        for (const Dated& r : e.rdates) {
            const std::int64_t wall = WallIn(r.stamp, zone);
            const bool twice = std::any_of(ownDates.begin(), ownDates.end(), [&](const OwnDate& o) { return o.wall == wall; });
            if (twice || partAt(r.stamp)) continue;
            ownDates.push_back({wall, r.stamp.dateOnly, r.minutes ? *r.minutes : DeviceMinutes(zone, wall, e.SpanIn(zone)), OwnDate::From::Rdate});
        }
        std::erase_if(ownDates, [&](const OwnDate& o) {
            return std::any_of(e.exdates.begin(), e.exdates.end(), [&](const Dated& x) { return sameDate(o, WallIn(x.stamp, zone), x.stamp.dateOnly); });
        });
        // A change of this and all future dates moves the later dates of its own too.
        for (OwnDate& o : ownDates) {
            for (const Entry* change : ordered)
                if (change->thisAndFuture && WallIn(change->recurrenceId->stamp, zone) < o.wall) o.change = change;
            if (!o.change) continue;
            o.wall += WallIn(*o.change->start, zone) - WallIn(o.change->recurrenceId->stamp, zone);
            o.minutes = DeviceMinutes(zone, o.wall, o.change->SpanIn(zone));
        }
        // A rule the store cannot keep leaves the first of its dates.
        if (!stored.changed.empty()) {
            bool first = true;
            std::erase_if(ownDates, [&](OwnDate& o) {
                if (o.from == OwnDate::From::Rdate) return false;
                o.from = OwnDate::From::Start;
                return !std::exchange(first, false);
            });
        }
        // A changed occurrence is kept with its series, as the device keeps one changed there.
        std::vector<ItemData> changedOwn;
        for (const Entry* change : changes) {
            Part* part = partAt(change->recurrenceId->stamp);
            if (change->thisAndFuture && part) continue;
            const std::int64_t wall = WallIn(change->recurrenceId->stamp, zone);
            const bool dateOnly = change->recurrenceId->stamp.dateOnly;
            const auto date = std::find_if(ownDates.begin(), ownDates.end(), [&](const OwnDate& o) { return sameDate(o, wall, dateOnly); });
            // The series stands whole as its latest revision gives it: a change of an older one
            // goes where that no longer has the date (an EXDATE, or past its UNTIL or COUNT).
            const bool deleted = std::any_of(e.exdates.begin(), e.exdates.end(), [&](const Dated& x) {
                return sameDate(OwnDate{WallIn(x.stamp, zone), x.stamp.dateOnly}, wall, dateOnly);
            });
            if (change->sequence < e.sequence && (deleted || (!part && date == ownDates.end()))) continue;
            const std::int64_t localStart = WallIn(*change->start, nullptr);
            if (part) {
                ExceptionData ex;
                ex.originalDay = storedDay(*part, change->recurrenceId->stamp);
                ex.deleted = change->cancelled;
                ex.start = OleOfWall(localStart);
                ex.duration = static_cast<LONG>(change->minutes);
                const std::pair<CEPROPID, std::optional<std::u16string>*> texts[] = {
                    {PIMPR_SUBJECT, &ex.subject}, {PIMPR_LOCATION, &ex.location}, {PIMPR_BODY_TEXT, &ex.body}};
                for (const auto& [id, slot] : texts)
                    if (change->item.Has(id) && change->item.Text(id) != part->item.Text(id)) *slot = change->item.Text(id);
                // CLASS and TRANSP of the one occurrence stay with it, not with the series.
                const std::pair<CEPROPID, std::optional<LONG>*> marks[] = {{PIMPR_SENSITIVITY, &ex.sensitivity},
                                                                           {PIMPR_BUSY_STATUS, &ex.busyStatus}};
                for (const auto& [id, slot] : marks)
                    if (change->item.Has(id) && change->item.Int(id) != part->item.Int(id))
                        *slot = static_cast<LONG>(change->item.Int(id));
                // So are its alarms (the earliest of them, or none), where they differ from the series'.
                // One the store would not keep on the series is not kept on the occurrence either.
                std::optional<long> reminder = change->reminder;
                if (reminder && !ReminderKept(part->item.recurrence, *reminder)) {
                    Note(change->begin, "reminder the store cannot keep left out");
                    reminder.reset();
                }
                const bool seriesRings = part->item.Int(PIMPR_REMINDER_SET, 0) != 0;
                if (reminder.has_value() != seriesRings ||
                    (reminder && *reminder != part->item.Int(PIMPR_REMINDER_MINUTES_BEFORE_START, 0))) {
                    ex.reminderSet = reminder.has_value();
                    if (reminder) ex.reminderMinutes = static_cast<LONG>(*reminder);
                }
                // The store's changed occurrence has no categories of its own: it shows its series'.
                if (!change->cancelled && !change->item.categories.empty() && !SameCategories(change->item, part->item))
                    Note(change->categoriesLine,
                         "a changed occurrence keeps its series' categories; its own CATEGORIES left out");
                SetException(part->item, ex);
                continue;
            }
            // One of the own dates, or no occurrence at all: an appointment of its own.
            if (date != ownDates.end()) ownDates.erase(date);
            if (!change->cancelled) changedOwn.push_back(OwnAppointment(Overlay(base, *change), localStart, change->minutes));
        }
        auto ownItem = [&](const OwnDate& o) {
            return OwnAppointment(o.change ? Overlay(base, *o.change) : base, WallIn(Stamp{o.wall, o.dateOnly, zone}, nullptr), o.minutes);
        };
        for (const OwnDate& o : ownDates)
            if (o.from == OwnDate::From::Start) Keep(ownItem(o), e.begin, items);
        for (Part& part : parts) Keep(std::move(part.item), e.begin, items);
        for (ItemData& item : own) Keep(std::move(item), e.begin, items);
        for (const OwnDate& o : ownDates) {
            if (o.from == OwnDate::From::Start) continue;
            ++(o.from == OwnDate::From::Rule ? counts_.ruleDates : counts_.ownDates);
            Keep(ownItem(o), e.begin, items);
        }
        for (ItemData& item : changedOwn) Keep(std::move(item), e.begin, items);
        // An event whose every date its EXDATEs take away has nothing to show, and says so.
        if (items.size() == before && counts_.skippedItems == skippedBefore) {
            Note(e.begin, "every date of the VEVENT is taken away by its EXDATE; nothing of it kept");
        }
    }

    const std::vector<Component>& components_;
    std::vector<ImportError>& notes_;
    CalendarCounts& counts_;
    ZoneBook zones_;
};

// The components of the file's calendars. A component whose END is missing or misspelt is left out
// and named; everything around it is kept.
std::optional<std::vector<Component>> ReadComponents(const std::vector<ContentLine>& lines, ImportError& error,
                                                     std::vector<ImportError>& notes, CalendarCounts& counts) {
    std::vector<Component> out;
    std::vector<Component> open;
    auto drop = [&](int line, const std::string& why) {
        notes.push_back({line, why + "; " + open.back().name + " left out"});
        if (IsItem(open.back().name)) ++counts.skippedItems;
        open.pop_back();
    };
    auto close = [&] {
        Component c = std::move(open.back());
        open.pop_back();
        if (open.size() == 1) out.push_back(std::move(c));
        else if (!open.empty()) open.back().children.push_back(std::move(c));
    };
    for (const ContentLine& line : lines) {
        const std::string what = Upper(line.value);
        if (open.empty()) {
            if (line.name != "BEGIN" || what != "VCALENDAR") {
                error = {line.number, "expected BEGIN:VCALENDAR"};
                return std::nullopt;
            }
            open.push_back({what, line.number, {}, {}});
        } else if (line.name == "BEGIN" && what == "VCALENDAR") {
            // The calendar before had no END: its components go on in this one.
            while (open.size() > 1) drop(open.back().begin, "missing END:" + open.back().name);
            notes.push_back({line.number, "missing END:VCALENDAR before BEGIN:VCALENDAR"});
        } else if (line.name == "BEGIN") {
            for (std::size_t k = 1; k < open.size(); ++k)
                if (open[k].name == what) {
                    while (open.size() > k) drop(open.back().begin, "missing END:" + open.back().name);
                    break;
                }
            open.push_back({what, line.number, {}, {}});
            open.back().props.reserve(16);
        } else if (line.name == "END") {
            std::size_t k = open.size();
            while (k > 0 && open[k - 1].name != what) --k;
            if (k == 0) {
                if (open.size() > 1) drop(line.number, "END:" + what + " inside " + open.back().name);
                else notes.push_back({line.number, "END:" + what + " outside any component left out"});
                continue;
            }
            while (open.size() > k) drop(open.back().begin, "missing END:" + open.back().name);
            close();
        } else {
            open.back().props.push_back(&line);
        }
    }
    while (open.size() > 1) drop(open.back().begin, "missing END:" + open.back().name);
    if (!open.empty()) notes.push_back({open.back().begin, "missing END:VCALENDAR"});
    return out;
}

}  // namespace

// On the command line a space stands for the T ("2009-03-10 10:00").
constexpr std::string_view kCommandLineTimeMarks = "Tt ";

bool HasIcalDateShape(const std::string& text) {
    bool utc = false;
    return StampDigits(Trimmed(text), kCommandLineTimeMarks, utc).has_value();
}

std::optional<DATE> ParseIcalDate(const std::string& text, bool* dateOnly) {
    bool utc = false;
    const auto read = StampDigits(Trimmed(text), kCommandLineTimeMarks, utc);
    if (!read) return std::nullopt;
    const std::string& digits = *read;
    SYSTEMTIME st{};
    st.wYear = static_cast<WORD>(std::atoi(digits.substr(0, 4).c_str()));
    st.wMonth = static_cast<WORD>(std::atoi(digits.substr(4, 2).c_str()));
    st.wDay = static_cast<WORD>(std::atoi(digits.substr(6, 2).c_str()));
    if (digits.size() >= 12) {
        st.wHour = static_cast<WORD>(std::atoi(digits.substr(8, 2).c_str()));
        st.wMinute = static_cast<WORD>(std::atoi(digits.substr(10, 2).c_str()));
    }
    if (dateOnly) *dateOnly = digits.size() == 8;
    DATE date = 0;
    if (!platform::pim::SystemTimeToOle(st, date)) return std::nullopt;
    if (utc) {
        const FILETIME universal = platform::pim::FileTimeFromOle(date);
        FILETIME local{};
        if (FileTimeToLocalFileTime(&universal, &local)) date = platform::pim::OleFromFileTime(local);
    }
    return date;
}

std::optional<Items> ReadCalendar(const std::string& text, ImportError& error, std::vector<ImportError>* leftOut,
                                  CalendarCounts* counts) {
    std::istringstream in(text);
    return ReadCalendar(in, error, leftOut, counts);
}

std::optional<Items> ReadCalendar(std::istream& in, ImportError& error, std::vector<ImportError>* leftOut,
                                  CalendarCounts* counts) {
    const auto lines = ReadContentLines(in, error, leftOut);
    if (!lines) return std::nullopt;
    if (lines->empty()) {
        error = {1, "empty file"};
        return std::nullopt;
    }
    std::vector<ImportError> notes;
    CalendarCounts tally;
    const auto components = ReadComponents(*lines, error, notes, tally);
    if (!components) return std::nullopt;
    Items items = CalendarReader(*components, notes, tally).Read();
    std::stable_sort(notes.begin(), notes.end(), [](const ImportError& a, const ImportError& b) { return a.line < b.line; });
    if (leftOut) leftOut->insert(leftOut->end(), notes.begin(), notes.end());
    if (counts) *counts = tally;
    return items;
}

}  // namespace devicectl
