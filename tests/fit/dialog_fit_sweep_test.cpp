// Every dialog template of the program's resources, on every screen class, on both system versions and
// in both editor styles, keeps its controls where the user can see them: each shown control lies in
// the work area above the soft-key bar or comes into it while Tab walks the dialog or the stylus
// scrolls it down with its bar, and the control Tab focuses is in view while it has the focus. The
// dialogs are opened by the program's own commands (a dialog inside a dialog by the command or
// routine the user's step runs, over the owner it needs); Tab goes the device's way. Each screen
// class is one case: the program is started on both system versions in both editor styles, and a
// layout met again (most dialogs look the same in all four) is not walked twice. The sweep knows
// which template each dialog shows, and once every screen class is swept, a template of the
// resources that none of them showed fails it: a new dialog needs its way in here.
#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <optional>
#include <span>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "calendar/select_date_grid.h"
#include "core/link_table.h"
#include "core/view_id.h"
#include "editors/appt_editor_state.h"
#include "editors/appt_form_services.h"
#include "editors/cat_picker.h"
#include "editors/field_zones.h"
#include "editors/field_list.h"
#include "editors/recur_choices.h"
#include "editors/text_pick_dlg.h"
#include "editors/tsk_list_editor.h"
#include "extras/update_check.h"
#include "lists/cts_grid.h"
#include "lists/cts_text.h"
#include "options/options_dlg.h"
#include "options/options_state.h"
#include "platform/dialogs.h"
#include "platform/testing_dialogs.h"
#include "platform/testing_display.h"
#include "platform/testing_user.h"
#include "projects/assoc_items.h"
#include "resources/dialog_template.h"
#include "resources/module_resources.h"
#include "resources/quorvia_resources.h"
#include "resources/res_file.h"
#include "resources/resource.h"
#include "tests/frame/program_fixture.h"
#include "tests/support/test_deadline.h"
#include "ui/color_picker.h"
#include "ui/date_pickers.h"
#include "ui/icon_picker.h"
#include "ui/month_picker.h"
#include "wallet/wlt_dialogs.h"

namespace {

namespace pt = platform::testing;


struct ScreenClass {
    int width, height;
};
std::string ScreenName(const ScreenClass& screen) {
    return std::to_string(screen.width) + "x" + std::to_string(screen.height);
}
// 400x240 is the one landscape screen wide enough for the wide contact form; 176x220 the smallest.
constexpr ScreenClass kScreenClasses[] = {{176, 220}, {240, 320}, {320, 240}, {240, 240}, {320, 320},
                                          {240, 400}, {400, 240}, {480, 640}, {640, 480}, {480, 800}};

constexpr DWORD kOsMajors[] = {5, 4};     // the 5.2 and 4.2 device profiles
// LISTEDIT, and COMPRESSDLG, which picks the form-style editors' tighter landscape QVGA layouts.
struct EditorStyle {
    LONG listEdit, compressDlg;
    const char* name;
};
constexpr EditorStyle kEditorStyles[] = {
    {1, 1, "list-style"}, {0, 1, "form-style"}, {0, 0, "form-style uncompressed"}};

// Every dialog template of the program's resources, by number.
std::set<int> ResourceTemplates() {
    const std::span<const std::byte> bytes = QuorviaResourceBytes();
    const auto entries = platform::ParseResFile({reinterpret_cast<const BYTE*>(bytes.data()), bytes.size()});
    std::set<int> out;
    if (!entries) return out;
    for (const platform::ResEntry& entry : *entries)
        if (platform::ResNameMatches(entry.type, RT_DIALOG) && entry.name.isOrdinal) out.insert(entry.name.ordinal);
    return out;
}

std::optional<platform::DialogTemplateView> Template(int id) {
    return platform::LoadDialogTemplate(GetModuleHandleW(nullptr), MAKEINTRESOURCEW(id));
}

bool Named(DWORD id) { return id != 0 && id != 0xFFFF; }

std::set<DWORD> NamedControls(const platform::DialogTemplateView& view) {
    std::set<DWORD> out;
    for (const platform::DialogItemView& item : view.items)
        if (Named(item.id)) out.insert(item.id);
    return out;
}

// Whether each named control of the template stands as high as the template places it, the dialog
// scrolled back to its top (a list box keeps a height of whole rows).
bool PlacedAs(HWND dialog, const platform::DialogTemplateView& view) {
    const int scrolled = GetScrollPos(dialog, SB_VERT);
    for (const platform::DialogItemView& item : view.items) {
        if (!Named(item.id)) continue;
        const HWND control = GetDlgItem(dialog, static_cast<int>(item.id));
        if (!control) return false;
        RECT want{item.x, item.y, item.x + item.cx, item.y + item.cy};
        MapDialogRect(dialog, &want);
        RECT at{};
        GetWindowRect(control, &at);
        MapWindowPoints(nullptr, dialog, reinterpret_cast<POINT*>(&at), 2);
        if (at.top + scrolled != want.top) return false;
    }
    return true;
}

// The template whose layout the open dialog shows: the one it was made from, unless its controls
// stand where another template of the same controls places them (a form laid out anew for the screen).
int TemplateShown(HWND dialog) {
    int made = 0;
    for (const pt::DialogShown& shown : pt::DialogsShown())
        if (shown.dialog == dialog) made = shown.templateId;
    const auto view = Template(made);
    if (!view || PlacedAs(dialog, *view)) return made;
    for (const int other : ResourceTemplates()) {
        if (other == made) continue;
        const auto sibling = Template(other);
        if (sibling && NamedControls(*sibling) == NamedControls(*view) && PlacedAs(dialog, *sibling)) return other;
    }
    return made;
}

// The templates looked at in this run, on every screen class swept so far, and those screens.
std::set<int> g_templatesLookedAt;
std::set<std::string> g_screensSwept;

// What the user does in an open dialog: opening another one (the step returns once it ended), or
// choosing what the dialog shows before it is looked at.
using Step = std::function<void(HWND dialog)>;

// A dialog reached from inside another: the step that opens it (none: the outer dialog itself, looked
// at again once `prepare` chose another page of it), and what is chosen in it before it is looked at.
struct InnerDialog {
    std::string name;
    Step open;
    Step prepare;
    bool formOnly = false;  // a command of the form-style editors' menu only
};

// A dialog the user opens with a command of a view, and the dialogs reached from inside it;
// `before` sets what the command finds (a setting that picks the dialog's form, the row it opens).
struct DialogPath {
    std::string name;
    UINT view;
    UINT command;
    std::vector<InnerDialog> inner;
    std::function<void()> before = nullptr;
};

// The contact whose texts the contact-text dialog offers.
LONG g_sweepContact = -1;

// The text note in the notes list tapped, opened in the editor's form with or without word wrap.
void SelectTextNote(LONG wordWrap) {
    g_Settings.wordWrap = wordWrap;
    const HWND list = g_ViewWnds.notesList;
    const auto count = static_cast<int>(SendMessageW(list, LVM_GETITEMCOUNT, 0, 0));
    for (int row = 0; row < count; ++row) {
        WCHAR text[64] = {};
        LVITEMW item{};
        item.pszText = text;
        item.cchTextMax = 64;
        SendMessageW(list, LVM_GETITEMTEXTW, static_cast<WPARAM>(row), reinterpret_cast<LPARAM>(&item));
        if (std::u16string_view(text) != u"memo.txt") continue;
        RECT r{};
        r.left = LVIR_BOUNDS;
        SendMessageW(list, LVM_GETITEMRECT, static_cast<WPARAM>(row), reinterpret_cast<LPARAM>(&r));
        POINT middle{(r.left + r.right) / 2, (r.top + r.bottom) / 2};
        ClientToScreen(list, &middle);
        pt::Tap(middle.x, middle.y);
        pt::PumpUntilIdle();
        return;
    }
    ADD_FAILURE() << "the notes list shows no memo.txt";
}

Step Send(UINT command) {
    return [command](HWND dialog) { SendMessageW(dialog, WM_COMMAND, command, 0); };
}
// The command with the focus on the editor's first field (the subject), where text can be inserted.
Step SendFromFirstField(UINT command) {
    return [command](HWND editor) {
        SetFocus(GetNextDlgTabItem(editor, nullptr, FALSE));
        SendMessageW(editor, WM_COMMAND, command, 0);
    };
}

// Occurs set to a custom weekly pattern, as the user picks it, so that its dialog opens.
void PickCustomOccurs(HWND editor) {
    if (const HWND occurs = GetDlgItem(editor, kOccursListId)) {
        SendMessageW(occurs, LB_SETCURSEL, kRecurCustomWeek, 0);
        SendMessageW(editor, WM_COMMAND, MAKEWPARAM(kOccursListId, LBN_SELCHANGE), reinterpret_cast<LPARAM>(occurs));
        return;
    }
    const bool task = GetDlgItem(editor, IDC_TSK_FIELD_LIST) != nullptr;
    const LONG index = FindValSnapFor(task ? &g_TskEditor.occurs : &g_ApptEditor.occurs);
    if (index < 0) return;
    ValSnap row = FieldListRows()[index];
    row.indexValue = kRecurCustomWeek;
    StoreFieldRow(GetDlgItem(editor, task ? IDC_TSK_FIELD_LIST : IDC_APPT_FIELD_LIST), index, row);
}

// The form opens the dialog as soon as the custom choice is picked; the list-style editor from its menu.
void OpenCustomRecurrence(HWND editor) {
    const std::size_t before = pt::DialogsShown().size();
    PickCustomOccurs(editor);
    if (pt::DialogsShown().size() == before) SendMessageW(editor, WM_COMMAND, IDM_CUSTOM_RECURRENCE, 0);
}

std::vector<DialogPath> Paths() {
    return {
        {"appointment editor", IDM_VIEW_MONTH, IDM_NEW_ITEM,
         {{"appointment attendees", Send(IDM_ATTENDEES), {}},
          {"appointment custom reminder", Send(IDM_CUSTOM_REMINDER), {}},
          {"appointment reminder times", [](HWND d) { ReminderTimesDlg(d); }, {}},
          {"appointment categories", [](HWND d) { SelectCatsDlg(d, u""); }, {}},
          {"appointment subject text", [](HWND d) { SubjectTextDlg(d, 0); }, {}},
          {"appointment select time", [](HWND d) { SelectTimeDlg(d, 9, 30); }, {}},
          {"appointment insert text", SendFromFirstField(IDM_INSERT_TEXT), {}, true},
          {"appointment insert contact", SendFromFirstField(IDM_INSERT_CONTACT), {}, true},
          {"appointment contact text",
           [](HWND d) {
               g_CtsTextChoice.oid = g_sweepContact;
               CtsTextDlg(d);
           },
           {}},
          {"appointment icon", [](HWND d) { PickIconDlg(d, 0); }, {}},
          {"appointment custom recurrence", OpenCustomRecurrence, {}}}},
        {"appointment templates", IDM_VIEW_MONTH, IDM_APPT_FROM_TEMPLATE, {}},
        {"go to date", IDM_VIEW_MONTH, IDM_GO_TO_DATE,
         {{"date grid", [](HWND d) { SelectDateGridDlg(d, 2026, 12, 10); }, {}},
          {"month picker",
           [](HWND d) {
               LONG year = 2026, month = 12;
               ShowMonthPicker(d, year, month);
           },
           {}}}},
        {"clean up", IDM_VIEW_MONTH, IDM_CLEAN_UP_SCHEDULE, {}},
        {"search", IDM_VIEW_MONTH, IDM_SEARCH, {{"search options", Send(IDM_SETUP_SEARCH), {}}}},
        {"category filter", IDM_VIEW_MONTH, IDM_FILTER, {}},
        {"save view", IDM_VIEW_MONTH, IDM_SAVE_VIEW, {}},
        {"saved views", IDM_VIEW_MONTH, IDM_SAVED_VIEWS, {}},
        {"spinner setup", IDM_VIEW_MONTH, IDM_SETUP_SPINNER, {}},
        {"options", IDM_VIEW_MONTH, IDM_OPTIONS,
         {{"options last page", {}, [](HWND d) { SelectOptionsPage(d, kPageProjects); }},
          {"theme", Send(IDM_OPT_STD_THEME), {}},
          {"about", Send(IDM_OPT_ABOUT), {}},
          {"category colour", [](HWND d) { PickColorDlg(d, RGB(0, 0, 139), kCatColorPalette); }, {}},
          {"update available", [](HWND d) { UpdateAvailDlg(d, u"Faster month view"); }, {}}}},
        {"task editor", IDM_VIEW_TASKS, IDM_NEW_ITEM,
         {{"task insert text", SendFromFirstField(IDM_INSERT_TEXT), {}, true},
          {"task custom recurrence", OpenCustomRecurrence, {}}}},
        {"task templates", IDM_VIEW_TASKS, IDM_TASK_FROM_TEMPLATE, {}},
        {"task sort", IDM_VIEW_TASKS, IDM_SORT, {}},
        {"links", IDM_VIEW_TASKS, IDM_LINKS,
         {{"links choose contact", Send(IDM_ADD_CONTACT_LINK), {}},
          {"links url", Send(IDM_ADD_URL_LINK), {}},
          {"links file", Send(IDM_ADD_FILE_LINK), {}},
          {"associated items",
           [](HWND d) {
               // The list shows the task's links: one to the contact while it is open.
               AddLinkPair(g_LinkTable, g_CurItem.oid, g_sweepContact, kItemTask, kItemContact);
               ShowAssocItemsDlg(d);
               RemoveLinkPair(g_LinkTable, g_CurItem.oid, g_sweepContact);
           },
           {}}}},
        {"task icon", IDM_VIEW_TASKS, IDM_ASSIGN_ICON, {}},
        {"call history", IDM_VIEW_CONTACTS, IDM_CALL_HISTORY, {}},
        {"contact editor", IDM_VIEW_CONTACTS, IDM_NEW_ITEM, {}},
        {"ink note", IDM_VIEW_NOTES, IDM_NEW_ITEM, {}, [] {
             // The new note's name asked first (the prompt is looked at on the links' path).
             // Closed unsaved, the note asks whether to keep the drawing: no.
             pt::AnswerMessageBox(IDNO);
             pt::ActInsideDialog([](HWND prompt) {
                 SetDlgItemTextW(prompt, IDC_PROMPT_EDIT, u"sketch");
                 SendMessageW(prompt, WM_COMMAND, kDlgAccept, 0);
             });
             // Then the drawing to start from: none (the picker is looked at on the templates' path).
             pt::ActInsideDialog([](HWND picker) {
                 SendMessageW(picker, WM_COMMAND, IDCANCEL, 0);
                 if (pt::DialogIsOpen(picker)) EndDialog(picker, IDCANCEL);
             });
         }},
        {"text note", IDM_VIEW_NOTES, IDM_EDIT_ITEM, {}, [] { SelectTextNote(0); }},
        {"text note wrapped", IDM_VIEW_NOTES, IDM_EDIT_ITEM, {}, [] { SelectTextNote(1); }},
        {"wallet item", IDM_VIEW_WALLET, IDM_NEW_ITEM, {}},
        {"wallet item fields", IDM_VIEW_WALLET, IDM_EDIT_ITEM, {}},
        {"wallet file", IDM_VIEW_WALLET, IDM_CHANGE_PASSWORD, {{"wallet password generator", Send(IDM_WLT_GENERATE_PASSWORD), {}}}},
    };
}

class DialogFitSweep : public frametest::ProgramTest, public ::testing::WithParamInterface<ScreenClass> {
protected:
    struct Case {
        DWORD osMajor;
        EditorStyle style;
    };

    void Start(const Case& c) {
        CloseProgram();
        platform::DeviceProfile profile = platform::Profile();
        profile.osMajor = c.osMajor;
        profile.osMinor = 2;
        // The dots per inch a device of that screen has unless its profile says otherwise.
        profile.dpi = GetParam().width >= 480 || GetParam().height >= 480 ? 192 : 96;
        device_.SetProfile(profile);
        UseScreen(GetParam().width, GetParam().height);
        WriteSetting(u"LISTEDIT", c.style.listEdit);
        WriteSetting(u"COMPRESSDLG", c.style.compressDlg);
        listEdit_ = c.style.listEdit;
        Open();
        view_ = 0;
        case_ = ScreenName(GetParam()) + ", os " + std::to_string(c.osMajor) + ".2, " + c.style.name;
    }

    // The part of the screen the user sees of the dialog: its client area within the work area.
    static RECT Seen(HWND dialog) {
        RECT client{}, work{}, seen{};
        GetClientRect(dialog, &client);
        MapWindowPoints(dialog, nullptr, reinterpret_cast<POINT*>(&client), 2);
        SystemParametersInfoW(SPI_GETWORKAREA, 0, &work, 0);
        IntersectRect(&seen, &client, &work);
        return seen;
    }
    static bool InView(HWND dialog, HWND control) {
        RECT r{}, inside{};
        GetWindowRect(control, &r);
        const RECT seen = Seen(dialog);
        return IntersectRect(&inside, &r, &seen) && EqualRect(&inside, &r);
    }
    static std::vector<HWND> ShownControls(HWND dialog) {
        std::vector<HWND> out;
        for (HWND child = GetWindow(dialog, GW_CHILD); child; child = GetWindow(child, GW_HWNDNEXT)) {
            RECT r{};
            GetWindowRect(child, &r);
            if (IsWindowVisible(child) && !IsRectEmpty(&r)) out.push_back(child);
        }
        return out;
    }
    static HWND FocusedControl(HWND dialog) {
        HWND focus = GetFocus();
        while (focus && GetParent(focus) != dialog) focus = GetParent(focus);
        return focus;
    }
    // The dialog as laid out when it opens: its place and each shown control's id and place. The same
    // layout walks the same way, so it is walked once per screen.
    static std::string Layout(HWND dialog) {
        std::string out;
        auto add = [&out](const RECT& r) {
            out += std::to_string(r.left) + "," + std::to_string(r.top) + "," + std::to_string(r.right) + "," +
                   std::to_string(r.bottom) + ";";
        };
        RECT r{};
        GetWindowRect(dialog, &r);
        add(r);
        for (const HWND control : ShownControls(dialog)) {
            out += std::to_string(GetDlgCtrlID(control)) + "@";
            GetWindowRect(control, &r);
            add(r);
        }
        return out;
    }

    // Looks at the dialog, then presses Tab as the device's key and looks again, round all its tab
    // stops; then scrolls it down.
    void Walk(HWND dialog, int generation) {
        if (generation != generation_) return;
        const HWND focus = FocusedControl(dialog);
        for (const HWND control : ShownControls(dialog))
            if (InView(dialog, control)) seen_.insert(control);
        if (focus && !InView(dialog, focus)) Offend(GetDlgCtrlID(focus), "has the focus out of view");
        const bool round = focus == nullptr || (steps_ > 0 && (focus == firstFocus_ || focus == lastFocus_));
        if (steps_ == 0) firstFocus_ = focus;
        lastFocus_ = focus;
        if (!round && steps_++ <= static_cast<int>(ShownControls(dialog).size())) {
            pt::ActInsideDialog([this, generation](HWND d) { Walk(d, generation); });
            pt::Key(VK_TAB);
            return;
        }
        ScrollDown(dialog, generation);
    }

    // Then, where the dialog scrolls, the stylus on its bar's down arrow, looking after each line, to
    // the end; then `done_`.
    void ScrollDown(HWND dialog, int generation) {
        if (generation != generation_) return;
        for (const HWND control : ShownControls(dialog))
            if (InView(dialog, control)) seen_.insert(control);
        SCROLLINFO info{};
        info.cbSize = sizeof info;
        info.fMask = SIF_ALL;
        const bool more = (GetWindowLongW(dialog, GWL_STYLE) & WS_VSCROLL) && GetScrollInfo(dialog, SB_VERT, &info) &&
                          info.nPage > 0 && info.nPos + static_cast<int>(info.nPage) <= info.nMax;
        if (more && lines_++ < info.nMax) {
            RECT window{};
            GetWindowRect(dialog, &window);
            const int bar = GetSystemMetrics(SM_CXVSCROLL);
            pt::ActInsideDialog([this, generation](HWND d) { ScrollDown(d, generation); });
            pt::Tap(window.right - bar / 2, window.bottom - bar / 2);
            return;
        }
        for (const HWND control : ShownControls(dialog))
            if (!seen_.contains(control)) Offend(GetDlgCtrlID(control), "is never in view");
        std::exchange(done_, {})();
    }

    // A layout walked before on this screen is not walked again: its offenders are those found then.
    void Look(HWND dialog, int generation, std::function<void()> done) {
        reached_ = true;
        g_templatesLookedAt.insert(TemplateShown(dialog));
        const std::string layout = Layout(dialog);
        if (const auto walked = walked_.find(layout); walked != walked_.end()) {
            for (const std::string& what : walked->second) offenders_.push_back(current_ + ": " + what);
            done();
            return;
        }
        walking_ = &walked_[layout];
        done_ = std::move(done);
        Walk(dialog, generation);
    }

    static void Close(HWND dialog) {
        SendMessageW(dialog, WM_COMMAND, IDCANCEL, 0);
        if (pt::DialogIsOpen(dialog)) EndDialog(dialog, IDCANCEL);
    }

    void Offend(int id, const char* what) {
        const std::string text = "control " + std::to_string(id) + " " + what;
        walking_->push_back(text);
        offenders_.push_back(current_ + ": " + text);
    }

    // The next dialog looked at: an action left queued for an earlier one (which never opened) does
    // nothing where it runs later.
    void Begin(const std::string& name) {
        ++generation_;
        current_ = name + " on " + case_;
        reached_ = false;
        seen_.clear();
        steps_ = 0;
        lines_ = 0;
        firstFocus_ = lastFocus_ = nullptr;
    }

    // Acts in the next dialog that opens over `outer` (nullptr: over the main window). A message box
    // on the way ("a start date is needed") is closed as the user closes it.
    void WhenOpen(HWND outer, std::function<void(HWND)> act) {
        const int generation = generation_;
        pt::ActInsideDialog([this, outer, act, generation](HWND dialog) {
            if (generation != generation_) return;
            if (dialog == outer || !dialog) {
                WhenOpen(outer, act);
                pt::EndModalLoop(IDOK);
                return;
            }
            act(dialog);
        });
    }

    // The dialogs reached from inside the outer one, in turn; then the outer one is cancelled.
    void VisitInner(const DialogPath& path, HWND outer, std::size_t index) {
        if (index == path.inner.size()) return Close(outer);
        const InnerDialog& inner = path.inner[index];
        const auto next = [this, &path, outer, index] { VisitInner(path, outer, index + 1); };
        if (inner.formOnly && listEdit_) return next();
        Begin(inner.name);
        if (!inner.open) {
            inner.prepare(outer);
            return Look(outer, generation_, next);
        }
        WhenOpen(outer, [this, &inner](HWND dialog) {
            if (inner.prepare) inner.prepare(dialog);
            Look(dialog, generation_, [dialog] { Close(dialog); });
        });
        inner.open(outer);
        if (!reached_) unreached_.push_back(current_);
        next();
    }

    void Sweep(const DialogPath& path) {
        Begin(path.name);
        if (path.view != view_) {
            Command(path.view);
            view_ = path.view;
            if (view_ == IDM_VIEW_TASKS) SelectTask();
            if (view_ == IDM_VIEW_CONTACTS) SelectContact();
            if (view_ == IDM_VIEW_WALLET) SelectWalletItem();
        }
        if (path.before) path.before();
        WhenOpen(nullptr, [this, &path](HWND dialog) {
            Look(dialog, generation_, [this, &path, dialog] { VisitInner(path, dialog, 0); });
        });
        Command(path.command);
        pt::ClearMessageBoxes();
        if (!reached_) unreached_.push_back(current_);
    }

    // The task the links are of, tapped.
    void SelectTask() {
        for (int row = 0; row < g_TskRows.Size(); ++row)
            if (g_TskRows[row].id == task_) return TapListRow(g_TskListState.list, row);
        ADD_FAILURE() << "the task is not listed";
    }
    // The first contact tapped, for its call history.
    static void SelectContact() {
        if (g_CtsRows.Size() == 0) return ADD_FAILURE() << "no contact is listed";
        TapListRow(g_ViewWnds.contactsList, 0);
    }
    // The wallet's first item selected in its tree, for its fields.
    static void SelectWalletItem() {
        const HWND tree = g_ViewWnds.walletTree;
        for (auto group = reinterpret_cast<HTREEITEM>(SendMessageW(tree, TVM_GETNEXTITEM, TVGN_ROOT, 0)); group;
             group = reinterpret_cast<HTREEITEM>(SendMessageW(tree, TVM_GETNEXTITEM, TVGN_NEXT, reinterpret_cast<LPARAM>(group)))) {
            SendMessageW(tree, TVM_EXPAND, TVE_EXPAND, reinterpret_cast<LPARAM>(group));
            const auto item = SendMessageW(tree, TVM_GETNEXTITEM, TVGN_CHILD, reinterpret_cast<LPARAM>(group));
            if (!item) continue;
            SendMessageW(tree, TVM_SELECTITEM, TVGN_CARET, item);
            pt::PumpUntilIdle();
            return;
        }
        ADD_FAILURE() << "the wallet has no item";
    }

    // One saved view to choose from, named as the user names it.
    void SaveOneView() {
        Open();
        pt::ActInsideDialog([](HWND dialog) {
            SetDlgItemTextW(dialog, IDC_PROMPT_EDIT, u"Week plan");
            SendMessageW(dialog, WM_COMMAND, kDlgAccept, 0);
        });
        Command(IDM_SAVE_VIEW);
    }

    testsupport::TestDeadline deadline_{std::chrono::seconds(120)};
    UINT view_ = 0;
    LONG task_ = -1;
    std::string case_;
    std::string current_;
    int generation_ = 0;
    bool reached_ = false;
    std::function<void()> done_;
    LONG listEdit_ = 0;
    std::set<HWND> seen_;
    int steps_ = 0;
    int lines_ = 0;
    HWND firstFocus_ = nullptr;
    HWND lastFocus_ = nullptr;
    std::map<std::string, std::vector<std::string>> walked_;
    std::vector<std::string>* walking_ = nullptr;
    std::vector<std::string> offenders_;
    std::vector<std::string> unreached_;
};

TEST_P(DialogFitSweep, EveryDialogKeepsItsControlsInView) {
    // An action an earlier test left queued would act in the first dialog here.
    pt::DropModalActions();
    FreezeTestDay();
    {
        Store store;
        task_ = store.Task(u"Pay rent", DateRec(2026, 12, 10));
        store.Appt(u"Dentist", DateRec(2026, 12, 10, 10), 60);
        PoomPtr<IContact> contact = Store::Create<IContact>(olContactItem, IID_IContact);
        contact->put_FirstName(u"Bea");
        contact->put_LastName(u"Berg");
        contact->put_MobileTelephoneNumber(u"555 0101");
        ASSERT_EQ(contact->Save(), S_OK);
        contact->get_Oid(&g_sweepContact);
    }
    // A phone, for the call history; a text note in the notes folder.
    device_.WriteFile(u"\\Windows\\phone.dll", "");
    device_.WriteFile(u"\\My Documents\\memo.txt", "Buy milk");
    WriteRouterWallet();
    WriteSetting(u"STARTON30", kStartMonth);
    WriteSetting(u"CTSICON", 0);  // the contacts as a list, to tap one
    SaveOneView();
    const std::vector<DialogPath> paths = Paths();
    for (const DWORD os : kOsMajors) {
        for (const EditorStyle& style : kEditorStyles) {
            Start({os, style});
            for (const DialogPath& path : paths) {
                // From version 5 on contacts are edited in the device's own editor, no dialog of ours.
                if (path.name == "contact editor" && os >= 5) continue;
                Sweep(path);
            }
        }
    }
    std::string report, missed;
    for (const std::string& o : offenders_) report += o + "\n";
    for (const std::string& u : unreached_) missed += u + "\n";
    EXPECT_TRUE(offenders_.empty()) << "controls out of view:\n" << report;
    EXPECT_TRUE(unreached_.empty()) << "dialogs not reached:\n" << missed;

    // Once every screen class is swept (the binary run whole, as ctest runs it), every template of the
    // resources was looked at on one of them.
    g_screensSwept.insert(ScreenName(GetParam()));
    if (g_screensSwept.size() < std::size(kScreenClasses)) return;
    std::string never;
    for (const int id : ResourceTemplates())
        if (!g_templatesLookedAt.contains(id)) never += std::to_string(id) + "\n";
    EXPECT_TRUE(never.empty()) << "dialog templates of the resources looked at on no screen:\n" << never;
}

INSTANTIATE_TEST_SUITE_P(ScreenClasses, DialogFitSweep, ::testing::ValuesIn(kScreenClasses),
                         [](const ::testing::TestParamInfo<ScreenClass>& info) { return ScreenName(info.param); });

}  // namespace
