// Converting the current item between task and appointment, making an appointment or a task for the
// selected contact, and cancelling a meeting request.
//
// The new item's editor opens with the old item's texts, and nothing is stored before its Done:
// Cancel leaves the store as it was. Done stores the new item, then removes a converted item, of a
// series only the occurrence converted (its other occurrences, changed or not, stay); an item made
// for a contact is linked to it.
#include "frame/item_conversion.h"

#include <string>

#include "calendar/agenda_view.h"
#include "core/cts_loading.h"
#include "core/cts_name_index.h"
#include "core/cur_item.h"
#include "core/frame_state.h"
#include "core/item_links.h"
#include "core/month_cache.h"
#include "core/pim_state.h"
#include "core/poom_session.h"
#include "core/res_string.h"
#include "core/show_message.h"
#include "core/text_util.h"
#include "editors/appt_maint.h"
#include "editors/item_commands.h"
#include "editors/item_seed.h"
#include "lists/cts_list.h"
#include "lists/task_view.h"
#include "platform/user.h"
#include "resources/resource.h"

namespace {

constexpr char16_t kSendFailed[] = u"Send Failed.";

// What both kinds share, read from the item the new one is made from.
template <class Item>
ItemSeed ReadSeed(Item& item) {
    ItemSeed seed;
    BSTR text = nullptr;
    if (SUCCEEDED(item.get_Subject(&text))) seed.subject = TakeBstr(text);
    text = nullptr;
    if (SUCCEEDED(item.get_Body(&text))) seed.notes = TakeBstr(text);
    text = nullptr;
    if (SUCCEEDED(item.get_Categories(&text))) seed.categories = TakeBstr(text);
    item.get_Sensitivity(&seed.sensitivity);
    return seed;
}

// The selected appointment, or the occurrence of a series on the selected day, becomes a task.
void ConvertApptToTsk() {
    const LONG oid = g_CurItem.oid;
    const DateRec day = g_SelectedDate;
    bool recurring = false;
    PoomPtr<IAppointment> appt = ApptOrOccurrence(oid, day, recurring);
    if (!appt) return;
    const ItemSeed seed = ReadSeed(*appt);
    appt.Reset();
    if (NewTskFromSeed(seed) == kNoId) return;
    DeleteApptOrOccurrence(oid, day);
}

// A new appointment or task for the selected contact, named after it.
void CreateItemForCts(int itemType) {
    CheckCtsSelected(false);
    if (g_CurItem.oid == kNoId || g_CurItem.kind != kItemContact) return;
    const LONG contactOid = g_CurItem.oid;
    const CtsRecord* contact = CtsWithDetails(contactOid);
    if (!contact) return;
    ItemSeed seed;
    seed.subject = GetCtsDisplayName(*contact, 1);
    seed.notes = contact->defaultText;
    const bool appt = itemType == olAppointmentItem;
    const LONG oid = appt ? NewApptFromSeed(seed) : NewTskFromSeed(seed);
    if (oid == kNoId) return;
    AddLinkRec(oid, contactOid, appt ? kItemAppt : kItemTask, kItemContact);
    SaveLinkInfoFile();
}

}  // namespace

void ConvertTskToAppt(LONG fromConversion) {
    if (fromConversion == 0) CheckTskSelected(FALSE);
    if (g_CurItem.oid == kNoId || g_CurItem.kind != kItemTask) return;
    const LONG oid = g_CurItem.oid;
    PoomPtr<ITask> task = GetPoomItem<ITask>(GetPoomApp(), oid, IID_ITask);
    if (!task) return;
    ItemSeed seed = ReadSeed(*task);
    task.Reset();
    WCHAR letter = 0;
    LONG number = 0;
    std::u16string plain;
    ParseLetterNumberPrefix(plain, seed.subject, letter, number);
    seed.subject = plain;
    if (NewApptFromSeed(seed) == kNoId) return;
    DeleteTskByOid(oid);
}

void ConvertCurItem() {
    SyncSchedSel();
    if (g_CurItem.oid == kNoId) return;
    if (g_CurItem.kind == kItemAppt) ConvertApptToTsk();
    else if (g_CurItem.kind == kItemTask) ConvertTskToAppt(1);
}

void CreateApptForCts() { CreateItemForCts(olAppointmentItem); }
void CreateTskForCts() { CreateItemForCts(olTaskItem); }

void CancelMeetingRequest() {
    if (g_CurItem.oid == kNoId || g_CurItem.kind != kItemAppt) return;
    PoomPtr<IAppointment> appt = GetPoomItem<IAppointment>(GetPoomApp(), g_CurItem.oid, IID_IAppointment);
    if (!appt) return;
    if (SUCCEEDED(appt->Cancel())) ShowResMessage(g_Frame.mainWnd, IDS_MEETING_CANCEL_SENT, MB_ICONINFORMATION);
    else ShowMessage(g_Frame.mainWnd, kSendFailed, MB_ICONINFORMATION);
}
