// The appointment template element: one ApptRecord as a run of record-file values.
#include "core/appt_record.h"
#include "core/record_file.h"
#include "core/record_list_file.h"

namespace {

// One less than the template buffer, which keeps room for the terminator: 1028 leaves 1027
// characters.
constexpr std::size_t kMaxTemplateChars = kTemplateStringBuffer - 1;

// The number fields of the element, in file order.
constexpr LONG ApptRecord::*kApptNumbers[] = {
    &ApptRecord::allDay,   &ApptRecord::reminderSet, &ApptRecord::sensitivity, &ApptRecord::duration,
    &ApptRecord::reminderMinutes, &ApptRecord::busyStatus, &ApptRecord::icon, &ApptRecord::oid,
};

}  // namespace

// The weekday is written third, between month and day; ReadDateFields reads the same eight fields
// in the same order.
void WriteDateFields(RecordFile& file, const DateRec& date) {
    for (WORD field : {date.wYear, date.wMonth, date.wDayOfWeek, date.wDay, date.wHour, date.wMinute, date.wSecond,
                       date.wMilliseconds}) {
        WriteNumLine(file, field);
    }
}

void ReadDateFields(RecordFile& file, DateRec& date) {
    WORD* fields[] = {&date.wYear, &date.wMonth, &date.wDayOfWeek, &date.wDay, &date.wHour, &date.wMinute,
                      &date.wSecond, &date.wMilliseconds};
    for (WORD* field : fields) *field = static_cast<WORD>(ReadNumLine(file));
    // Recomputing the weekday from year, month and day keeps it consistent with them.
    DateSetDow(date);  // the stored weekday is not trusted
}

void WriteTemplateString(RecordFile& file, const std::u16string& text) {
    // A longer text is cut to its first 1027 characters; a shorter one is written whole.
    WriteStrLine(file, std::u16string_view(text).substr(0, kMaxTemplateChars));
}

// Element order is three texts, the eight numbers in kApptNumbers order, the start date, then the
// categories. The read branch mirrors it, so both branches must change together.
bool ApptSerialize(ApptRecord& appt, RecordFile& file, bool store) {
    if (store) {
        for (const SharedText* text : {&appt.subject, &appt.location, &appt.notes}) WriteTemplateString(file, *text);
        for (LONG ApptRecord::*field : kApptNumbers) WriteNumLine(file, appt.*field);
        WriteDateFields(file, appt.start);
        WriteStrList(file, appt.categories, kMaxTemplateChars);
        return true;
    }
    for (SharedText* text : {&appt.subject, &appt.location, &appt.notes}) *text = ReadStrLine(file);
    for (LONG ApptRecord::*field : kApptNumbers) appt.*field = ReadNumLine(file);
    ReadDateFields(file, appt.start);
    StrArray categories;
    // The result reports only whether the category list, the element's last part, was read whole.
    const bool whole = ReadStrList(file, categories);
    appt.categories = std::move(categories);
    return whole;
}
