// The ways into every dialog of the program, as a user opens them: the command of a view that opens
// each, and the dialogs reached from inside it, each by the command or routine the user's step runs
// over the owner it needs. A tour opens them in turn on a store that gives each dialog something to
// show, and hands every dialog it reaches, while it is up, to the sweep that derives from it.
#pragma once

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "calendar/select_date_grid.h"
#include "core/link_table.h"
#include "core/view_id.h"
#include "editors/appt_editor_state.h"
#include "editors/appt_form_services.h"
#include "editors/cat_picker.h"
#include "editors/field_list.h"
#include "editors/field_zones.h"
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
#include "resources/resource.h"
#include "tests/frame/program_fixture.h"
#include "tests/support/list_rows.h"
#include "ui/color_picker.h"
#include "ui/date_pickers.h"
#include "ui/icon_picker.h"
#include "ui/month_picker.h"
#include "wallet/wlt_dialogs.h"

namespace dialogtour {

namespace pt = platform::testing;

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
inline LONG g_sweepContact = -1;

// The text note in the notes list tapped, opened in the editor's form with or without word wrap.
inline void SelectTextNote(LONG wordWrap) {
    g_Settings.wordWrap = wordWrap;
    const HWND list = g_ViewWnds.notesList;
    const int row = testsupport::FindListRow(list, u"memo.txt");
    if (row < 0) {
        ADD_FAILURE() << "the notes list shows no memo.txt";
        return;
    }
    RECT r{};
    r.left = LVIR_BOUNDS;
    SendMessageW(list, LVM_GETITEMRECT, static_cast<WPARAM>(row), reinterpret_cast<LPARAM>(&r));
    POINT middle{(r.left + r.right) / 2, (r.top + r.bottom) / 2};
    ClientToScreen(list, &middle);
    pt::Tap(middle.x, middle.y);
    pt::PumpUntilIdle();
}

inline Step Send(UINT command) {
    return [command](HWND dialog) { SendMessageW(dialog, WM_COMMAND, command, 0); };
}
// The command with the focus on the editor's first field (the subject), where text can be inserted.
inline Step SendFromFirstField(UINT command) {
    return [command](HWND editor) {
        SetFocus(GetNextDlgTabItem(editor, nullptr, FALSE));
        SendMessageW(editor, WM_COMMAND, command, 0);
    };
}

// Occurs set to a custom weekly pattern, as the user picks it, so that its dialog opens.
inline void PickCustomOccurs(HWND editor) {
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
inline void OpenCustomRecurrence(HWND editor) {
    const std::size_t before = pt::DialogsShown().size();
    PickCustomOccurs(editor);
    if (pt::DialogsShown().size() == before) SendMessageW(editor, WM_COMMAND, IDM_CUSTOM_RECURRENCE, 0);
}

inline std::vector<DialogPath> Paths() {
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

class DialogTour : public frametest::ProgramTest {
protected:
    // The dialog that is up, handed over while it is: `done` runs once the sweep is through with it
    // (at once, or from an action queued inside the dialog's loop).
    virtual void Look(HWND dialog, int generation, std::function<void()> done) = 0;
    // The next dialog is about to be looked at, named `current_`.
    virtual void OnBegin() {}

    // A task, an appointment and a contact in the store, a phone, a text note, a wallet of one item,
    // the month view to start on and one saved view.
    void FillDevice() {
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
    }

    // Every path in turn on the program as started; the contact editor only where it is ours.
    void Tour(DWORD osMajor) {
        view_ = 0;
        for (const DialogPath& path : Paths()) {
            // From version 5 on contacts are edited in the device's own editor, no dialog of ours.
            if (path.name == "contact editor" && osMajor >= 5) continue;
            Sweep(path);
        }
    }

    // The part of the screen the user sees of the dialog: its client area within the work area.
    static RECT SeenArea(HWND dialog) {
        RECT client{}, work{}, seen{};
        GetClientRect(dialog, &client);
        MapWindowPoints(dialog, nullptr, reinterpret_cast<POINT*>(&client), 2);
        SystemParametersInfoW(SPI_GETWORKAREA, 0, &work, 0);
        IntersectRect(&seen, &client, &work);
        return seen;
    }

    static void Close(HWND dialog) {
        SendMessageW(dialog, WM_COMMAND, IDCANCEL, 0);
        if (pt::DialogIsOpen(dialog)) EndDialog(dialog, IDCANCEL);
    }

    // The next dialog looked at: an action left queued for an earlier one (which never opened) does
    // nothing where it runs later.
    void Begin(const std::string& name) {
        ++generation_;
        current_ = name + " on " + case_;
        reached_ = false;
        OnBegin();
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
            reached_ = true;
            return Look(outer, generation_, next);
        }
        WhenOpen(outer, [this, &inner](HWND dialog) {
            if (inner.prepare) inner.prepare(dialog);
            reached_ = true;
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
            reached_ = true;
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

    UINT view_ = 0;
    LONG task_ = -1;
    LONG listEdit_ = 0;
    std::string case_;
    std::string current_;
    int generation_ = 0;
    bool reached_ = false;
    std::vector<std::string> unreached_;
};

}  // namespace dialogtour
