// Adapting a pop-up of the shown bar just before it opens: the views menu pruned to the views that
// are switched on, texts that carry a state (filter, sort key, masking, the contact action), and
// the commands that need a selection enabled or greyed.
#include "core/app_settings.h"
#include "core/appt_readers.h"
#include "core/cts_fields.h"
#include "core/cts_loading.h"
#include "core/cts_record.h"
#include "core/frame_state.h"
#include "core/view_id.h"
#include "frame/main_window.h"
#include "frame/menu_bars.h"
#include "frame/view_switch.h"
#include "lists/list_commands.h"
#include "notes/note_commands.h"
#include "platform/menus.h"
#include "resources/resource.h"
#include "wallet/wlt_commands.h"
#include "wallet/wlt_settings.h"

namespace {

constexpr UINT kNoAction = 40094;
// A notes row with this image is the only kind for which edit, rename and delete are enabled (see
// PrepareNotes).
constexpr int kNoteFileImage = 4;
// Passed to BuildViewMenu for the spinner bar. The pruning in SetupViewMenu passes 0 instead.
constexpr int kForce = 1;

// Which bar is shown: the view whose slot holds it.
enum class Bar { None, Tasks, Contacts, TaskPreview, ApptPreview, Day, Dates, ContactPreview, Month, Week, Year,
                 Spinner, Notes, Wallet, WalletLocked, WalletItem, Projects };
// Pairs a pointer-to-member of MenuBarSlots with its Bar. This lets ShownBar compare each slot's
// HWND against g_MenuBars.shown in one loop.
struct BarSlot {
    HWND MenuBarSlots::*slot;
    Bar bar;
};
constexpr BarSlot kBarSlots[] = {
    {&MenuBarSlots::tasks, Bar::Tasks},           {&MenuBarSlots::contacts, Bar::Contacts},
    {&MenuBarSlots::taskPreview, Bar::TaskPreview}, {&MenuBarSlots::apptPreview, Bar::ApptPreview},
    {&MenuBarSlots::day, Bar::Day},               {&MenuBarSlots::dates, Bar::Dates},
    {&MenuBarSlots::contactPreview, Bar::ContactPreview}, {&MenuBarSlots::month, Bar::Month},
    {&MenuBarSlots::week, Bar::Week},             {&MenuBarSlots::year, Bar::Year},
    {&MenuBarSlots::spinner, Bar::Spinner},       {&MenuBarSlots::notes, Bar::Notes},
    {&MenuBarSlots::wallet, Bar::Wallet},         {&MenuBarSlots::walletLocked, Bar::WalletLocked},
    {&MenuBarSlots::walletItem, Bar::WalletItem}, {&MenuBarSlots::projects, Bar::Projects},
};

// Returns the first table entry whose slot holds the shown bar's handle. It returns None when
// nothing is shown or when no slot matches. For example, if shown equals g_MenuBars.week, the
// result is Bar::Week.
Bar ShownBar() {
    if (!g_MenuBars.shown) return Bar::None;
    for (const BarSlot& s : kBarSlots)
        if (g_MenuBars.*(s.slot) == g_MenuBars.shown) return s.bar;
    return Bar::None;
}

// These ten bars have their view menu rebuilt with 0 before their own step. The spinner bar is not
// among them; PrepareBar rebuilds its menu with kForce.
bool PrunesViews(Bar bar) {
    switch (bar) {
    case Bar::Tasks:
    case Bar::Contacts:
    case Bar::Dates:
    case Bar::Month:
    case Bar::Week:
    case Bar::Year:
    case Bar::Notes:
    case Bar::Wallet:
    case Bar::WalletLocked:
    case Bar::Projects: return true;
    default: return false;
    }
}

// MF_BYCOMMAND makes command a command ID rather than a position. A disabled entry is greyed
// rather than only disabled.
void Enable(HMENU menu, UINT command, bool enabled) {
    EnableMenuItem(menu, command, MF_BYCOMMAND | (enabled ? MF_ENABLED : MF_GRAYED));
}

// This only ever greys the entry. When the projects view is on, the entry keeps whatever state it
// already had.
void GreyAddToProjectWhenOff(HMENU menu) {
    if (!g_ViewShown[ShownView::Projects]) Enable(menu, IDM_ADD_TO_PROJECT, false);
}

// The sort entry's text by the sort setting; other values leave it.
template <std::size_t N>
void SetSortText(HMENU menu, LONG value, const WCHAR* const (&texts)[N]) {
    // Out-of-range values keep the current text. With the four contact texts, contactSort 1 gives
    // "Sort(Company)", while 4 or -1 changes nothing.
    if (value >= 0 && value < static_cast<LONG>(N)) SetMenuEntryText(menu, IDM_SORT, texts[value]);
}
constexpr const WCHAR* kContactSortTexts[] = {u"Sort(Name)", u"Sort(Company)", u"Sort(Category)", u"Sort(Viewed)"};
constexpr const WCHAR* kTaskSortTexts[] = {u"Sort(Subject)",   u"Sort(Priority)", u"Sort(Category)",
                                           u"Sort(Sensitivity)", u"Sort(Completed)", u"Sort(Due Date)",
                                           u"Sort(Advanced)"};

// The contact action by the kind of the default field.
enum class FieldKind { Phone, Mail, Web };
// Fields 4, 8 and 12 count as mail and 5 as web. Every other value, kCtsFieldNone included, counts
// as phone.
FieldKind KindOfField(LONG field) {
    switch (field) {
    case 4:
    case 8:
    case 12: return FieldKind::Mail;
    case 5: return FieldKind::Web;
    default: return FieldKind::Phone;
    }
}

// Read whether or not a view has drawn the contact: the grid draws no default field.
const CtsRecord* CurrentContact() { return CtsWithDetails(g_CurItem.oid); }

// Returns 0 when there is no current contact. This is the only way SetupViewMenu can return 0. The
// defaultField check is needed because KindOfField would count kCtsFieldNone as phone.
int PrepareContactPreview(HMENU menu) {
    const CtsRecord* contact = CurrentContact();
    if (!contact) return 0;
    Enable(menu, IDM_CALL_CONTACT, contact->defaultField != kCtsFieldNone &&
                                       KindOfField(contact->defaultField) == FieldKind::Phone);
    return 1;
}

// The nine commands enabled or greyed together by whether the selected row is an item.
// Add-to-project is not among them and is handled on its own.
constexpr UINT kContactItemCommands[] = {IDM_CALL_CONTACT,     IDM_EDIT_ITEM,         IDM_COPY_ITEM,
                                         IDM_DELETE_ITEM,      IDM_APPT_FOR_CONTACT,  IDM_TASK_FOR_CONTACT,
                                         IDM_ADD_NEW_CATEGORY, IDM_CALL_HISTORY,      IDM_LINKS};
constexpr UINT kTaskItemCommands[] = {IDM_TOGGLE_COMPLETED, IDM_EDIT_ITEM,    IDM_COPY_ITEM,     IDM_DELETE_ITEM,
                                      IDM_TASK_TO_APPT,     IDM_ADD_TO_PROJECT, IDM_LINKS};

// An empty default text greys the entry whatever its kind. Otherwise the entry's text follows the
// field's kind, and the phone action is enabled only when phoneLibMissing is 0.
void SetContactAction(HMENU menu) {
    const CtsRecord* contact = CurrentContact();
    if (!contact) return;
    if (contact->defaultText.empty()) return Enable(menu, IDM_CALL_CONTACT, false);
    switch (KindOfField(contact->defaultField)) {
    case FieldKind::Phone:
        SetMenuEntryText(menu, IDM_CALL_CONTACT, u"Call Contact");
        Enable(menu, IDM_CALL_CONTACT, !g_Main.phoneLibMissing);
        break;
    case FieldKind::Mail:
        SetMenuEntryText(menu, IDM_CALL_CONTACT, u"Email Contact");
        Enable(menu, IDM_CALL_CONTACT, true);
        break;
    case FieldKind::Web:
        SetMenuEntryText(menu, IDM_CALL_CONTACT, u"View Webpage");
        Enable(menu, IDM_CALL_CONTACT, true);
        break;
    }
}

// Call history is removed outright rather than greyed. SetContactAction must run after the loop,
// because the loop has just set IDM_CALL_CONTACT by row usability and SetContactAction overrides
// that.
void PrepareContacts(HMENU menu) {
    if (g_Main.phoneLibMissing) RemoveMenu(menu, IDM_CALL_HISTORY, MF_BYCOMMAND);
    const bool usable = CtsSelRowIsItem();
    for (const UINT command : kContactItemCommands) Enable(menu, command, usable);
    if (usable)
        Enable(menu, IDM_ADD_TO_PROJECT, true);
    else
        GreyAddToProjectWhenOff(menu);
    SetFilterEntryText(menu);
    SetSortText(menu, g_Settings.contactSort, kContactSortTexts);
    // Moving the list's selection leaves the current contact as it was: the action follows the row.
    if (CheckCtsSelected(false)) SetContactAction(menu);
}

// The loop runs after GreyAddToProjectWhenOff and includes IDM_ADD_TO_PROJECT, so a usable row
// re-enables that entry. For example, with projects off and an item selected, the entry is greyed
// and then enabled.
void PrepareTasks(HMENU menu) {
    GreyAddToProjectWhenOff(menu);
    const bool usable = TskSelRowIsItem();
    for (const UINT command : kTaskItemCommands) Enable(menu, command, usable);
    SetSortText(menu, g_Settings.taskSort, kTaskSortTexts);
    SetFilterEntryText(menu);
}

void PrepareNotes(HMENU menu) {
    const int image = NotesSelRowImage();
    // A negative image leaves all three entries as they were.
    if (image < 0) return;
    for (const UINT command : {IDM_EDIT_ITEM, IDM_RENAME, IDM_DELETE_ITEM}) Enable(menu, command, image == kNoteFileImage);
}

void PrepareWalletItem(HMENU menu) {
    Enable(menu, IDM_MAKE_CALL, WltItemHasPhone());
    Enable(menu, IDM_VISIT_WEBSITE, WltItemHasWebsite());
    Enable(menu, IDM_SEND_EMAIL, WltItemHasEmail());
    // With "Never Mask Fields" on there is no mask to show or hide.
    if (g_Wlt.locked == 0 && g_WltSettings.noMask == 0) {
        Enable(menu, IDM_UNMASK, true);
        SetMenuEntryText(menu, IDM_UNMASK, g_Wlt.maskOn ? u"Hide Mask" : u"Show Mask");
    } else {
        Enable(menu, IDM_UNMASK, false);
    }
}

void PrepareApptPreview(HMENU menu) {
    const bool meeting = IsCurApptMeeting() != 0;
    // Both entries are enabled only when the current appointment is a meeting.
    Enable(menu, kNoAction, meeting);
    Enable(menu, IDM_CANCEL_MEETING, meeting);
    GreyAddToProjectWhenOff(menu);
}

// Returns 1 for every bar except ContactPreview, which passes PrepareContactPreview's result
// through. The switch lists every Bar value and has no default, so a new Bar needs its own case
// here. The window parameter is not used.
int PrepareBar(HWND window, HMENU menu, Bar bar) {
    switch (bar) {
    case Bar::Spinner: BuildViewMenu(0, menu, kForce); break;
    case Bar::Day:
    case Bar::Dates: SetContextMenuTexts(0, menu); break;
    case Bar::TaskPreview: GreyAddToProjectWhenOff(menu); break;
    case Bar::ApptPreview: PrepareApptPreview(menu); break;
    case Bar::Notes: PrepareNotes(menu); break;
    case Bar::Wallet: SetFilterEntryText(menu); break;
    // Unlocking is offered only when a wallet path is set.
    case Bar::WalletLocked: Enable(menu, IDM_UNLOCK, !g_Wlt.path.empty()); break;
    case Bar::WalletItem: PrepareWalletItem(menu); break;
    case Bar::Month:
    case Bar::Year: SetFilterEntryText(menu); break;
    case Bar::Week:
        SetFilterEntryText(menu);
        // In the timeline week the entry reads "Move To First"; in the other week view it reads
        // "Move To Top".
        SetMenuEntryText(menu, IDM_MOVE_TO_TOP, ViewId == kViewTimelineWeek ? u"Move To First" : u"Move To Top");
        break;
    case Bar::Projects: break;
    case Bar::ContactPreview: return PrepareContactPreview(menu);
    case Bar::Contacts: PrepareContacts(menu); break;
    case Bar::Tasks: PrepareTasks(menu); break;
    case Bar::None: break;
    }
    (void)window;
    return 1;
}

}  // namespace

// The pruning runs before the bar's own step, so the texts and states set by PrepareBar land on
// the rebuilt menu.
int SetupViewMenu(HWND window, HMENU menu) {
    const Bar bar = ShownBar();
    if (PrunesViews(bar)) BuildViewMenu(0, menu, 0);
    return PrepareBar(window, menu, bar);
}
