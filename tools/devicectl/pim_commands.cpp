// devicectl pim: import files, list, add, change and delete single items of the PIM store.
#include <algorithm>
#include <charconv>
#include <cstdio>
#include <fstream>
#include <map>
#include <optional>
#include <span>
#include <string>

#include "devicectl/commands.h"
#include "devicectl/pim_import.h"
#include "pim/item_core.h"
#include "pim/item_fields.h"
#include "pim/ole_date.h"
#include "pim/recurrence.h"
#include "pim/store.h"
#include "platform/device.h"
#include "platform/memory.h"
#include "platform/text.h"

namespace devicectl {

using platform::pim::ItemData;
using platform::pim::ItemKind;
using platform::pim::KindMask;

namespace {

enum class FieldType { Text, Date, Number, Categories };

struct OptionField {
    const char* option;
    KindMask kinds;
    CEPROPID prop;
    FieldType type;
};

// What `pim add` and `pim set` can write, per kind.
constexpr OptionField kOptions[] = {
    {"--subject", KindMask::AppointmentTask, PIMPR_SUBJECT, FieldType::Text},
    {"--body", KindMask::All, PIMPR_BODY_TEXT, FieldType::Text},
    {"--categories", KindMask::All, PIMPR_CATEGORIES, FieldType::Categories},
    {"--location", KindMask::Appointment, PIMPR_LOCATION, FieldType::Text},
    {"--start", KindMask::Appointment, PIMPR_START, FieldType::Date},
    {"--duration", KindMask::Appointment, PIMPR_DURATION, FieldType::Number},
    {"--allday", KindMask::Appointment, PIMPR_ALL_DAY_EVENT, FieldType::Number},
    {"--busy", KindMask::Appointment, PIMPR_BUSY_STATUS, FieldType::Number},
    {"--reminder", KindMask::Appointment, PIMPR_REMINDER_MINUTES_BEFORE_START, FieldType::Number},
    {"--start", KindMask::Task, PIMPR_START_DATE, FieldType::Date},
    {"--due", KindMask::Task, PIMPR_DUE_DATE, FieldType::Date},
    {"--complete", KindMask::Task, PIMPR_COMPLETE, FieldType::Number},
    {"--importance", KindMask::Task, PIMPR_IMPORTANCE, FieldType::Number},
    {"--first", KindMask::Contact, PIMPR_FIRST_NAME, FieldType::Text},
    {"--last", KindMask::Contact, PIMPR_LAST_NAME, FieldType::Text},
    {"--company", KindMask::Contact, PIMPR_COMPANY_NAME, FieldType::Text},
    {"--fileas", KindMask::Contact, PIMPR_FILEAS, FieldType::Text},
    {"--email", KindMask::Contact, PIMPR_EMAIL1_ADDRESS, FieldType::Text},
    {"--mobile", KindMask::Contact, PIMPR_MOBILE_TELEPHONE_NUMBER, FieldType::Text},
    {"--work-phone", KindMask::Contact, PIMPR_BUSINESS_TELEPHONE_NUMBER, FieldType::Text},
    {"--home-phone", KindMask::Contact, PIMPR_HOME_TELEPHONE_NUMBER, FieldType::Text},
    {"--web", KindMask::Contact, PIMPR_WEB_PAGE, FieldType::Text},
    {"--birthday", KindMask::Contact, PIMPR_BIRTHDAY, FieldType::Date},
    {"--anniversary", KindMask::Contact, PIMPR_ANNIVERSARY, FieldType::Date},
};

constexpr struct {
    const char* word;
    ItemKind kind;
} kKindWords[] = {
    {"appointment", ItemKind::Appointment}, {"appointments", ItemKind::Appointment},
    {"task", ItemKind::Task},               {"tasks", ItemKind::Task},
    {"contact", ItemKind::Contact},         {"contacts", ItemKind::Contact},
};

std::optional<ItemKind> KindOf(const std::string& word) {
    for (const auto& k : kKindWords)
        if (word == k.word) return k.kind;
    return std::nullopt;
}

// `value` with at least `width` digits, as printf's %0*d and %0*X write it: a listing writes
// thousands of these, which snprintf makes several times slower.
template <class Number>
void AppendPadded(std::string& text, Number value, int width, int base = 10) {
    // The digits go to the end of a buffer, the zeros before them, the sign before those.
    char buffer[48];
    char digits[24];
    const char* end = std::to_chars(digits, digits + sizeof digits, value, base).ptr;
    const char* first = digits;
    const bool negative = *first == '-';
    if (negative) ++first;
    const auto count = static_cast<int>(end - first);
    char* out = buffer + sizeof buffer - count;
    for (int i = 0; i < count; ++i) out[i] = first[i] >= 'a' ? static_cast<char>(first[i] - 'a' + 'A') : first[i];
    for (int zeros = std::clamp(width - count - (negative ? 1 : 0), 0, 16); zeros > 0; --zeros) *--out = '0';
    if (negative) *--out = '-';
    text.append(out, buffer + sizeof buffer);
}

// "YYYY-MM-DD HH:MM"; nothing for no date.
void AppendDate(std::string& text, DATE date) {
    if (platform::pim::IsNoDate(date)) return;
    const auto t = platform::pim::FromOleDate(date);
    if (t.year < 0 || t.year > 9999) {  // outside what four digits hold: as printf writes it
        AppendPadded(text, t.year, 4);
    } else {
        char year[4];
        for (int i = 3, y = t.year; i >= 0; --i, y /= 10) year[i] = static_cast<char>('0' + y % 10);
        text.append(year, sizeof year);
    }
    // The other fields have two digits: put in one piece.
    const int fields[] = {t.month, t.day, t.hour, t.minute};
    char rest[12] = {'-', 0, 0, '-', 0, 0, ' ', 0, 0, ':', 0, 0};
    for (int i = 0; i < 4; ++i) {
        rest[i * 3 + 1] = static_cast<char>('0' + fields[i] / 10 % 10);
        rest[i * 3 + 2] = static_cast<char>('0' + fields[i] % 10);
    }
    text.append(rest, sizeof rest);
}

void AppendOid(std::string& text, CEOID oid) { AppendPadded(text, oid, 8, 16); }

std::string OidText(CEOID oid) {
    std::string text;
    AppendOid(text, oid);
    return text;
}

std::optional<CEOID> ParseOid(const std::string& text) {
    if (text.empty() || text.size() > 10) return std::nullopt;
    char* end = nullptr;
    const unsigned long value = std::strtoul(text.c_str(), &end, 16);
    if (*end != '\0') return std::nullopt;
    return static_cast<CEOID>(value);
}

// Why the store cannot be opened: damaged, or the device folder full, read-only or not to be opened.
void SayOpenFailure(HRESULT error, std::ostream& err) {
    const std::string problem = platform::pim::StoreProblemText(error);
    char code[16];
    std::snprintf(code, sizeof code, "0x%08X", static_cast<unsigned>(error));
    if (problem.empty())
        err << "devicectl: the PIM store " << (platform::DeviceRoot() / "pim.vol").string() << " cannot be opened (error "
            << code << ")\n";
    else
        err << "devicectl: the PIM store cannot be opened: " << problem << "\n";
}

// A failed save or delete: the device folder's trouble or the damage when that was it, else `otherwise`.
void SayWriteFailure(HRESULT failure, const std::string& otherwise, std::ostream& err) {
    const std::string problem = platform::pim::StoreProblemText(failure);
    err << "devicectl: " << (problem.empty() ? otherwise : "nothing was saved: " + problem) << "\n";
}

std::shared_ptr<platform::pim::Store> OpenStore(std::ostream& err) {
    HRESULT error = S_OK;
    auto store = platform::pim::Store::Get(&error);
    if (!store) SayOpenFailure(error, err);
    return store;
}

const char* ValueForm(FieldType type) {
    switch (type) {
    case FieldType::Text: return "TEXT";
    case FieldType::Number: return "N";
    case FieldType::Date: return "DATE";
    case FieldType::Categories: return "A,B";
    }
    return "";
}

// What the store keeps in the option's field, in the words of the option.
std::string RangeText(const OptionField& field) {
    if (const auto range = platform::pim::NumberRangeOf(field.prop))
        return std::string(field.option) + " must be from " + std::to_string(range->low) + " to " +
               std::to_string(range->high);
    return std::string(field.option) + " must be a date from 1601-01-01 to 4500-12-31";
}

// Writes the --option value pairs into the item; 0 when all were written, else the exit code with a
// message: 2 for anything unknown or malformed, 1 for a date past the store's last day. The other
// ranges are the store's, which the import keeps to as well: they are checked before the save.
// A date option's value into date: 0, or the exit code with the fault said. A value of the wrong shape
// gets the shape (and the usage); a day or time the calendar has not, such as 2026-02-30, is named.
int ReadDateOption(const std::string& option, const std::string& value, const char* shape, DATE& date,
                   std::ostream& err) {
    if (const auto read = ParseIcalDate(value)) {
        date = *read;
        return 0;
    }
    if (!HasIcalDateShape(value)) {
        err << "devicectl: " << option << " needs " << shape << ", not " << value << "\n";
        return 2;
    }
    const bool hasTime = std::count_if(value.begin(), value.end(), [](char c) { return c >= '0' && c <= '9'; }) > 8;
    err << "devicectl: " << option << ": " << value << " is not a " << (hasTime ? "date and time" : "date") << "\n";
    return 1;
}

int ApplyOptions(const Args& args, std::size_t first, ItemData& item, std::ostream& err) {
    for (std::size_t i = first; i < args.size(); i += 2) {
        const OptionField* field = nullptr;
        for (const OptionField& f : kOptions)
            if (args[i] == f.option && platform::pim::KindHas(f.kinds, item.kind)) field = &f;
        if (!field || i + 1 >= args.size()) {
            err << "devicectl: unknown option or missing value: " << args[i] << "\n";
            return 2;
        }
        const std::string& value = args[i + 1];
        switch (field->type) {
        case FieldType::Text: item.SetText(field->prop, platform::FromUtf8(value)); break;
        case FieldType::Categories: item.categories = platform::pim::SplitCategories(platform::FromUtf8(value)); break;
        case FieldType::Number: {
            char* end = nullptr;
            const long n = std::strtol(value.c_str(), &end, 10);
            if (value.empty() || *end != '\0') {
                err << "devicectl: " << field->option << " needs a number\n";
                return 2;
            }
            item.SetInt(field->prop, n);
            if (field->prop == PIMPR_REMINDER_MINUTES_BEFORE_START) item.SetInt(PIMPR_REMINDER_SET, 1);
            break;
        }
        case FieldType::Date: {
            DATE date = platform::pim::kNoDate;
            if (!value.empty()) {
                if (const int code = ReadDateOption(field->option, value, "YYYY-MM-DD [HH:MM]", date, err)) return code;
            }
            // A date given is a date: from 4501-01-01 on the store reads it as none.
            if (!value.empty() && platform::pim::IsNoDate(date)) {
                err << "devicectl: " << RangeText(*field) << "\n";
                return 1;
            }
            item.SetDate(field->prop, date);
            break;
        }
        }
    }
    return 0;
}

// "appointments", "tasks", "contacts": the plural of the kind's words.
const char* KindName(ItemKind kind) {
    for (const auto& k : kKindWords)
        if (k.kind == kind && k.word[std::char_traits<char>::length(k.word) - 1] == 's') return k.word;
    return "";
}

// Counts the file's items, stopping as soon as one kind brings more than the store has room for:
// such a file is refused before it is read. The counts of a file that fits are whole.
std::optional<ItemKind> CountPastRoom(std::istream& in, ComponentCounts& counts, std::map<ItemKind, std::size_t>& held) {
    {
        const auto store = platform::pim::Store::GetForReading();
        for (const ItemKind kind : {ItemKind::Appointment, ItemKind::Task, ItemKind::Contact})
            held[kind] = store ? store->Count(kind) : 0;
    }
    auto room = [&](ItemKind kind) {
        return platform::pim::kOidsPerKind - std::min<std::size_t>(held[kind], platform::pim::kOidsPerKind);
    };
    std::optional<ItemKind> past;
    counts = CountComponents(in, [&](const ComponentCounts& c) {
        if (c.events > room(ItemKind::Appointment)) past = ItemKind::Appointment;
        else if (c.todos > room(ItemKind::Task)) past = ItemKind::Task;
        else if (c.cards > room(ItemKind::Contact)) past = ItemKind::Contact;
        return past.has_value();
    });
    return past;
}

// Exit 0 when all came in, 1 when nothing did, 3 when the file was not taken as it is: something
// left out, changed or cut, each named with its line.
int Import(const Args& args, std::ostream& out, std::ostream& err) {
    const bool strict = args.size() == 3 && args[1] == "--strict";
    if (args.size() != 2 && !strict) return 2;
    const std::string& path = args.back();
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        err << "devicectl: cannot read " << path << "\n";
        return 1;
    }
    std::string lower = path;
    std::transform(lower.begin(), lower.end(), lower.begin(), [](unsigned char c) { return std::tolower(c); });
    auto endsIn = [&](const char* ending) { return lower.size() > 4 && lower.compare(lower.size() - 4, 4, ending) == 0; };
    const bool cards = endsIn(".vcf");
    if (!cards && !endsIn(".ics")) {
        err << "devicectl: " << path << " is neither .ics nor .vcf\n";
        return 1;
    }
    ComponentCounts components;
    std::map<ItemKind, std::size_t> held;
    const auto past = CountPastRoom(in, components, held);
    // The counts of a store the disk failed to give are no counts.
    if (const std::string unread = platform::TakeUnreadableNotice(); !unread.empty()) {
        err << "devicectl: nothing imported: " << unread << "\n";
        return 1;
    }
    if (past) {
        const std::size_t holds = held[*past];
        err << "devicectl: nothing imported: " << path << " brings more " << KindName(*past)
            << " than the store has room for: it holds " << holds << " and keeps at most " << platform::pim::kOidsPerKind
            << "\n";
        return 1;
    }
    in.clear();
    in.seekg(0);
    ImportError error;
    std::vector<ImportError> leftOut;
    std::optional<Items> items;
    std::size_t skipped = 0;
    CalendarCounts counts;
    if (cards) {
        items = ReadCards(in, error, &leftOut);
        if (items) skipped = components.cards - std::min(components.cards, items->size());
    } else {
        items = ReadCalendar(in, error, &leftOut, &counts);
        skipped = static_cast<std::size_t>(counts.skippedItems);
    }
    if (!items) {
        err << path << ":" << error.line << ": " << error.message << "\n";
        return 1;
    }
    if (strict && !leftOut.empty()) {
        for (const ImportError& field : leftOut) err << path << ":" << field.line << ": " << field.message << "\n";
        err << "devicectl: nothing imported (--strict)\n";
        return 1;
    }
    const auto store = OpenStore(err);
    if (!store) return 1;
    HRESULT failure = S_OK;
    std::optional<ItemKind> refusedKind;
    const bool saved = store->InTransaction([&] {
        for (ItemData& item : *items) {
            item.oid = 0;  // new, each time the work is made
            failure = store->Save(item);
            if (FAILED(failure)) {
                refusedKind = item.kind;
                return false;
            }
        }
        return true;
    });
    if (!saved && failure == platform::pim::kStoreFull && refusedKind) {
        const auto brought = std::count_if(items->begin(), items->end(),
                                           [&](const ItemData& item) { return item.kind == *refusedKind; });
        err << "devicectl: nothing imported: " << platform::pim::StoreFullText(*refusedKind, platform::pim::kOidsPerKind)
            << " (it holds " << store->Count(*refusedKind) << " now and " << path << " brings " << brought << ")\n";
        return 1;
    }
    if (!saved) {
        // Every save went through and the transaction's end failed: the store says why.
        if (SUCCEEDED(failure)) failure = store->FailureCode();
        if (const std::string problem = platform::pim::StoreProblemText(failure); !problem.empty())
            err << "devicectl: nothing imported: " << problem << "\n";
        else
            err << "devicectl: nothing imported: the store refused an item (0x" << std::hex << failure << ")\n";
        return 1;
    }
    for (const ImportError& field : leftOut) err << path << ":" << field.line << ": " << field.message << "\n";
    out << "imported " << items->size() << " items";
    if (counts.ownDates > 0)
        out << " (" << counts.ownDates << " of them dates of a series given by RDATE, each an appointment of its own)";
    if (counts.ruleDates > 0)
        out << " (" << counts.ruleDates << " of them dates of a rule no pattern of the store gives, each an appointment of its own)";
    if (counts.taskDates > 0)
        out << " (" << counts.taskDates << " of them dates of a to-do series its pattern does not give, each a task of its own)";
    out << "\n";
    if (counts.changedItems > 0)
        out << "changed " << counts.changedItems << (counts.changedItems == 1 ? " item" : " items")
            << " the store cannot keep as the file gives them (named above)\n";
    if (skipped > 0)
        out << "skipped " << skipped << (skipped == 1 ? " item" : " items") << " the store cannot keep (named above)\n";
    return skipped > 0 || counts.changedItems > 0 || !leftOut.empty() ? 3 : 0;
}

// Why the store's rules refuse an item, in the words of the options that set it.
std::string RefusalText(HRESULT hr, const ItemData& item) {
    if (hr == E_POOM_INVALID_REMINDER) return "the reminder must be 0 or more minutes and come before the next occurrence";
    if (hr == E_POOM_INVALID_DATES) return "a task's --start needs a --due on the same day or later";
    const auto field = platform::pim::FieldOutOfRange(item);
    for (const OptionField& f : kOptions)
        if (field && f.prop == *field && platform::pim::KindHas(f.kinds, item.kind)) return RangeText(f);
    if (field) {
        char id[16];
        std::snprintf(id, sizeof id, "0x%08X", static_cast<unsigned>(*field));
        return std::string("the item holds a value out of range in property ") + id + ", which no option sets";
    }
    char code[16];
    std::snprintf(code, sizeof code, "0x%08X", static_cast<unsigned>(hr));
    return std::string("the store refuses the item (") + code + ")";
}

int List(const Args& args, std::ostream& out, std::ostream& err) {
    if (args.size() < 2) return 2;
    const auto kind = KindOf(args[1]);
    if (!kind) return 2;
    std::optional<DATE> from, to;
    std::string toText;
    bool reminders = false;
    for (std::size_t i = 2; i < args.size(); ++i) {
        if (args[i] == "--reminders" && *kind == ItemKind::Appointment && !reminders) {
            reminders = true;
            continue;
        }
        if ((args[i] != "--from" && args[i] != "--to") || i + 1 >= args.size()) return 2;
        std::optional<DATE>& slot = args[i] == "--from" ? from : to;
        if (slot) return 2;
        DATE date = 0;
        if (const int code = ReadDateOption(args[i], args[i + 1], "a date YYYY-MM-DD", date, err)) return code;
        slot = date;
        if (args[i] == "--to") toText = args[i + 1];
        ++i;
    }
    if (from.has_value() != to.has_value()) return 2;
    if (from && *to < *from) {
        err << "devicectl: --to " << toText << " is before --from\n";
        return 2;
    }
    const DATE end = to ? static_cast<double>(platform::pim::OleDay(*to) + 1) : 0;
    // A listing writes nothing to the device; a device without a store has nothing to list.
    HRESULT error = S_OK;
    const auto store = platform::pim::Store::GetForReading(&error);
    if (!store && error == HRESULT_FROM_WIN32(ERROR_FILE_NOT_FOUND)) return 0;
    if (!store) {
        SayOpenFailure(error, err);
        return 1;
    }
    // A range of appointments is read by the store's start index, with only the properties a line
    // shows and its series need; everything else whole.
    constexpr CEPROPID kListed[] = {PIMPR_SUBJECT, PIMPR_DURATION, PIMPR_START, PIMPR_REMINDER_SET,
                                    PIMPR_REMINDER_MINUTES_BEFORE_START};
    const std::span<const CEPROPID> listed(kListed, reminders ? std::size(kListed) : 3);
    const std::vector<ItemData> items = from && *kind == ItemKind::Appointment
                                            ? store->LoadForRange(*kind, *from, end, listed)
                                            : store->LoadAll(*kind);
    // A read the disk failed may have cut the items short: none is listed.
    if (store->ReadFailed()) {
        err << "devicectl: " << platform::pim::StoreProblemText(store->FailureCode()) << "\n";
        return 1;
    }
    // The lines are put in order first and written after. Their memory (an item gives a line or
    // two, or a series a few, and each line its text) is made ready at once, as the store does for
    // the items.
    platform::MakeHeapReady(items.size() * 256);
    struct Line {
        DATE when;
        std::size_t item;
        std::optional<std::int64_t> minutes;          // appointments
        const std::u16string* ownName;                // a changed occurrence's subject instead of its series'
        const platform::pim::ExceptionData* change;  // the changed occurrence it is, with --reminders
    };
    std::vector<Line> lines;
    lines.reserve(items.size());  // an item gives a line, a series about as many
    const CEPROPID nameProp = *kind == ItemKind::Contact ? PIMPR_FILEAS : PIMPR_SUBJECT;
    auto add = [&](std::size_t at, DATE when, std::optional<std::int64_t> minutes, const std::u16string* ownName = nullptr,
                   const platform::pim::ExceptionData* change = nullptr) {
        lines.push_back({when, at, minutes, ownName, change});
    };
    for (std::size_t at = 0; at < items.size(); ++at) {
        const ItemData& item = items[at];
        switch (*kind) {
        case ItemKind::Appointment: {
            if (from && item.recurrence.Set()) {
                for (const auto& o : platform::pim::SeriesOccurrences(item, *from, end)) {
                    const bool renamed = o.exception && o.exception->subject;
                    // One moved only to keep the clock of its series' zone is no change of its own.
                    const bool changed = reminders && o.exception && o.exception->clockMoved != true;
                    add(at, o.start, o.duration, renamed ? &*o.exception->subject : nullptr, changed ? o.exception : nullptr);
                }
                break;
            }
            const DATE start = item.Date(PIMPR_START, 0);
            if (from && (start < *from || start >= end)) break;
            add(at, start, item.Int(PIMPR_DURATION, 0));
            break;
        }
        case ItemKind::Task: {
            const DATE due = item.Date(PIMPR_DUE_DATE);
            if (from && (platform::pim::IsNoDate(due) || due < *from || due >= end)) break;
            add(at, due, std::nullopt);
            break;
        }
        case ItemKind::Contact: add(at, platform::pim::kNoDate, std::nullopt); break;
        }
    }
    // By date, those of one date in OID order.
    if (*kind != ItemKind::Contact)
        std::stable_sort(lines.begin(), lines.end(), [&items](const Line& a, const Line& b) {
            return a.when != b.when ? a.when < b.when : items[a.item].oid < items[b.item].oid;
        });
    std::string text;
    text.reserve(lines.size() * 64);
    for (const Line& l : lines) {
        AppendOid(text, items[l.item].oid);
        text += '\t';
        AppendDate(text, l.when);
        text += '\t';
        if (l.minutes) AppendPadded(text, *l.minutes, 0);
        text += '\t';
        const ItemData& item = items[l.item];
        platform::AppendUtf8(text, l.ownName ? std::u16string_view(*l.ownName) : item.TextView(nameProp));
        text += '\t';
        platform::AppendUtf8(text, platform::pim::JoinCategories(item.categories));
        // A changed occurrence's reminder: its own, or its series' where it has none of its own.
        if (l.change) {
            const bool rings = l.change->reminderSet.value_or(item.Int(PIMPR_REMINDER_SET, 0) != 0);
            text += rings ? "\treminder " : "\tno reminder";
            if (rings)
                AppendPadded(text, l.change->reminderMinutes.value_or(item.Int(PIMPR_REMINDER_MINUTES_BEFORE_START, 0)), 0);
        }
        text += '\n';
    }
    out.write(text.data(), static_cast<std::streamsize>(text.size()));
    // A read that met damage stopped there: what was listed is not all the store held.
    if (store->Damaged()) {
        err << "devicectl: the listing stops short: " << platform::pim::StoreProblemText(HRESULT_FROM_WIN32(ERROR_BADDB))
            << "\n";
        return 1;
    }
    return 0;
}

int Add(const Args& args, std::ostream& out, std::ostream& err) {
    if (args.size() < 2 || args.size() % 2 != 0) return 2;
    const auto kind = KindOf(args[1]);
    if (!kind) return 2;
    ItemData item = platform::pim::NewItem(*kind);
    if (const int refused = ApplyOptions(args, 2, item, err)) return refused;
    if (const HRESULT hr = platform::pim::PrepareForSave(item); FAILED(hr)) {
        err << "devicectl: " << RefusalText(hr, item) << "\n";
        return 1;
    }
    const auto store = OpenStore(err);
    if (!store) return 1;
    if (const HRESULT hr = store->Save(item); FAILED(hr)) {
        if (hr == platform::pim::kStoreFull)
            err << "devicectl: the item was not saved: " << platform::pim::StoreFullText(*kind, store->Count(*kind))
                << "\n";
        else
            SayWriteFailure(hr, "the item was not saved", err);
        return 1;
    }
    out << OidText(item.oid) << "\n";
    return 0;
}

int Set(const Args& args, std::ostream& err) {
    if (args.size() < 2 || args.size() % 2 != 0) return 2;
    const auto oid = ParseOid(args[1]);
    const auto store = OpenStore(err);
    if (!store) return 1;
    std::optional<ItemData> item = oid ? store->Load(*oid) : std::nullopt;
    if (!item && store->Damaged()) {
        SayWriteFailure(HRESULT_FROM_WIN32(ERROR_BADDB), "", err);
        return 1;
    }
    if (!item) {
        err << "devicectl: no item " << args[1] << "\n";
        return 1;
    }
    const ItemData stored = *item;
    if (const int refused = ApplyOptions(args, 2, *item, err)) return refused;
    // A --fileas given is the user's own, even one the names would give as well.
    bool fileAsGiven = false;
    for (std::size_t i = 2; i < args.size(); i += 2) fileAsGiven = fileAsGiven || args[i] == "--fileas";
    if (!fileAsGiven) platform::pim::FileAsFollowsNames(stored, *item);
    if (const HRESULT hr = platform::pim::PrepareForSave(*item); FAILED(hr)) {
        err << "devicectl: " << RefusalText(hr, *item) << "\n";
        return 1;
    }
    if (const HRESULT hr = store->Save(*item); FAILED(hr)) {
        SayWriteFailure(hr, "the item was not saved", err);
        return 1;
    }
    return 0;
}

int Delete(const Args& args, std::ostream& err) {
    if (args.size() != 2) return 2;
    const auto oid = ParseOid(args[1]);
    const auto store = OpenStore(err);
    if (!store) return 1;
    const HRESULT hr = oid ? store->Delete(*oid) : E_FAIL;
    if (FAILED(hr)) {
        SayWriteFailure(hr, "no item " + args[1], err);
        return 1;
    }
    return 0;
}

}  // namespace

int RunPim(const Args& args, std::ostream& out, std::ostream& err) {
    if (args.empty()) return 2;
    const std::string& verb = args[0];
    if (verb == "import") return Import(args, out, err);
    if (verb == "list") return List(args, out, err);
    if (verb == "add") return Add(args, out, err);
    if (verb == "set") return Set(args, err);
    if (verb == "delete") return Delete(args, err);
    return 2;
}

void WritePimFields(std::ostream& out) {
    out << "fields of pim add and pim set:\n";
    for (const auto& k : kKindWords) {
        if (k.word[std::char_traits<char>::length(k.word) - 1] == 's') continue;  // the plural spellings
        out << "  " << k.word << ":";
        for (const OptionField& f : kOptions)
            if (platform::pim::KindHas(f.kinds, k.kind)) out << " " << f.option << " " << ValueForm(f.type);
        out << "\n";
    }
    out << "  DATE is YYYY-MM-DD [HH:MM]; --duration and --reminder are minutes; --allday and --complete 0|1;\n"
           "  --busy 0 free, 1 tentative, 2 busy, 3 away; --importance 0 low, 1 normal, 2 high;\n"
           "  OIDs are hexadecimal, as pim add and pim list print them.\n";
}

}  // namespace devicectl
