// The occurrence of a recurring appointment on one day, which the editors fetch to change that
// occurrence alone.
#include "core/appt_occurrence.h"

#include "core/appt_readers.h"
#include "core/poom_session.h"
#include "core/show_message.h"
#include "platform/text.h"
#include "platform/user.h"

namespace {

constexpr char16_t kNoPatternText[] = u"Error: Get Recur Pattern";
constexpr char16_t kOccurrenceErrorFormat[] = u"Error: Recur Main Error(%d)";

}  // namespace

IAppointment* GetOccurrenceOnDate(LONG oid, const DateRec& date, const DateRec& original) {
    IPOutlookApp2* app = GetPoomApp();
    const PoomPtr<IAppointment> series = GetPoomItem<IAppointment>(app, oid, IID_IAppointment);
    if (!series) return nullptr;
    PoomPtr<IRecurrencePattern> pattern;
    if (FAILED(series->GetRecurrencePattern(pattern.Out())) || !pattern) {
        ShowMessage(nullptr, kNoPatternText, MB_ICONEXCLAMATION);
        return nullptr;
    }
    // The day may be a later day of an occurrence that began before it, as the views show it there.
    PoomPtr<IAppointment> occurrence = OccurrenceOfSeriesAt(app, pattern.Get(), oid, date, original);
    if (!occurrence) {
        ShowMessage(nullptr, platform::FormatW(kOccurrenceErrorFormat, static_cast<int>(E_FAIL)).c_str(), MB_ICONEXCLAMATION);
        return nullptr;
    }
    return occurrence.Detach();
}
