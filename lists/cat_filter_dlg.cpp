// The "Filter On" dialog (119): the filter switch of the view on screen and one marked row per
// category; OK writes both, saves them and refills the view.
#include <string>

#include "core/app_settings.h"
#include "core/cat_file.h"
#include "core/cat_filter.h"
#include "core/cat_record.h"
#include "core/frame_state.h"
#include "core/main_messages.h"
#include "core/poom_session.h"
#include "core/prj_cats.h"
#include "core/res_string.h"
#include "core/screen_class.h"
#include "core/view_id.h"
#include "lists/cts_view.h"
#include "lists/list_colors.h"
#include "lists/list_commands.h"
#include "lists/task_view.h"
#include "platform/commctrl.h"
#include "platform/dialogs.h"
#include "platform/gdi.h"
#include "platform/text.h"
#include "platform/user.h"
#include "resources/resource.h"
#include "ui/dialog_conventions.h"
#include "ui/draw_prims.h"
#include "ui/frame_calls.h"
#include "ui/gdi_scope.h"
#include "ui/themed_controls.h"
#include "ui/view_calls.h"
#include "ui/view_focus.h"

// Writes the filter switch and one mark per category position. The switch is stored only when it
// differs. Back buffers are freed when the switch changed or the filter is on, since either can
// change what the view shows. Marks beyond either array's size are not written.
void ApplyCatFilter(bool filterOn, const RecordArray<DWORD>& marks) {
    const bool changed = filterOn != GetViewCatFilter();
    if (changed) SetViewCatFilter(filterOn);
    // On→on still frees the buffers, because changed marks alter what is filtered; off→off does
    // not.
    if (changed || filterOn) {
        FreeBackBuffers();
        if (ViewId == kViewDates || ViewId == kViewDay) ResetSelection();
    }
    const bool shared = SharedFilter();
    const LONG kind = GetCatFilterKind();
    // shared and kind are passed on to CatSetKindValue, so each mark is written to the value those
    // two select.
    for (int i = 0; i < marks.Size() && i < g_CatList.Size(); ++i) CatSetKindValue(g_CatList[i], shared, kind, marks[i]);
}

namespace {

// Mark images are 18 wide and 13 high; the box is drawn from x 2.
constexpr int kMarkSize = 13;
constexpr int kMarkWidth = 18;
// The list column is the client width, less the scroll bar, less 2 pixels.
constexpr int kColumnLess = 2;
constexpr UINT kEnterKey = 13;
// The mark bitmaps are first filled with this colour, and ImageList_AddMasked treats it as
// transparent.
constexpr COLORREF kMarkKey = 0xFF00FF;

// The heading above the list and the check box in it, by screen class.
struct FilterLayout {
    int heading;
    int checkX;
    int checkY;
    int checkHeight;
};
constexpr FilterLayout kFilterLayout = {36, 26, 6, 23};
constexpr FilterLayout kFilterLayoutVga = {66, 50, 10, 40};
// The check box is as wide as the client less 108 pixels.
constexpr int kCheckWidthLess = 108;

// Pairs a view id with the string id of the scope named in the title.
struct ScopeCaption {
    LONG view;
    UINT caption;
};
constexpr ScopeCaption kScopeCaptions[] = {
    {kViewTasks, IDS_FILTER_SCOPE_TASKS},
    {kViewContacts, IDS_FILTER_SCOPE_CONTACTS},
    {kViewNotes, IDS_FILTER_SCOPE_NOTES},
    {kViewWallet, IDS_FILTER_SCOPE_WALLET},
};

// Holds the GDI objects the open dialog owns. InitCatFilterDlg creates both and OnFilterDestroy
// frees them and resets the struct. Because this is one global, its fields describe only one open
// filter dialog.
struct FilterDlgState {
    HBRUSH brush = nullptr;
    HIMAGELIST marks = nullptr;
};
FilterDlgState g_FilterDlg;

const FilterLayout& Layout() { return IsVgaScreen() ? kFilterLayoutVga : kFilterLayout; }
HWND ListOf(HWND dialog) { return GetDlgItem(dialog, IDC_FILTER_LIST); }

// The globalFilter setting overrides the view. A view not in kScopeCaptions gets the schedule
// caption.
UINT ScopeCaptionId() {
    if (g_Settings.globalFilter != 0) return IDS_FILTER_SCOPE_GLOBAL;
    for (const ScopeCaption& scope : kScopeCaptions) {
        if (scope.view == ViewId) return scope.caption;
    }
    return IDS_FILTER_SCOPE_SCHEDULE;
}

// The marks stand on the list's own ground or on its selection, whatever the theme: a white rim
// and face around a black box and tick read on a light row and on a dark selection alike. They are
// the list's state images, which it draws as they are on the selected row, not blended with it.
constexpr COLORREF kMarkFace = RGB(255, 255, 255);
constexpr COLORREF kMarkInk = RGB(0, 0, 0);
// The item's state image of each mark: 1 the empty box, 2 the box with a check mark.
constexpr UINT kStateOfMark = 1;

// Image 0 an empty box, image 1 the box with a check mark.
HIMAGELIST MakeMarkImages(HDC reference) {
    // The list holds two masked 32-bit images. The box order below makes image 0 empty and image 1
    // checked.
    HIMAGELIST list = ImageList_Create(kMarkWidth, kMarkSize, ILC_COLOR32 | ILC_MASK, 2, 0);
    if (!list) return nullptr;
    MemoryDC memory(reference);
    for (int checked = 0; checked < 2; ++checked) {
        OwnedBitmap bitmap(CreateCompatibleBitmap(reference, kMarkWidth, kMarkSize));
        {
            SelectScope select(memory.Get(), bitmap.Get());
            const RECT all{0, 0, kMarkWidth, kMarkSize};
            OwnedBrush key(CreateSolidBrush(kMarkKey));
            FillRect(memory.Get(), &all, key.Get());
            // Worked rectangles: rim {2,0,14,12}, box {3,1,13,11}, face {4,2,13,11}.
            const RECT rim{2, 0, 2 + kMarkSize - 1, kMarkSize - 1};
            DrawFrameRect(memory.Get(), rim, kMarkFace, Corners::Closed, LineStyle::Solid, 1);
            const RECT box{rim.left + 1, rim.top + 1, rim.right - 1, rim.bottom - 1};
            DrawFrameRect(memory.Get(), box, kMarkInk, Corners::Closed, LineStyle::Solid, 1);
            const RECT face{box.left + 1, box.top + 1, box.right, box.bottom};
            OwnedBrush faceBrush(CreateSolidBrush(kMarkFace));
            FillRect(memory.Get(), &face, faceBrush.Get());
            // Each stroke of the tick is drawn twice, one pixel apart vertically, so it reads two
            // pixels thick.
            if (checked) {
                DrawColorLine(memory.Get(), 5, 5, 8, 8, kMarkInk);
                DrawColorLine(memory.Get(), 5, 6, 8, 9, kMarkInk);
                DrawColorLine(memory.Get(), 8, 8, 12, 4, kMarkInk);
                DrawColorLine(memory.Get(), 8, 9, 12, 5, kMarkInk);
            }
        }
        // Pixels still in kMarkKey become transparent, so the list's ground shows around the box.
        ImageList_AddMasked(list, bitmap.Get(), kMarkKey);
    }
    return list;
}

// The state image index sits in bits 12–15 of the item state. Subtracting kStateOfMark gives 0 for
// the empty box and 1 for the checked one; a row with no state image gives −1.
int RowMark(HWND list, int row) {
    const auto state = static_cast<UINT>(SendMessageW(list, LVM_GETITEMSTATE, static_cast<WPARAM>(row), LVIS_STATEIMAGEMASK));
    return static_cast<int>(state >> 12) - static_cast<int>(kStateOfMark);
}

// The inverse of RowMark: mark 0 sets state image 1 and mark 1 sets state image 2.
void SetRowMark(HWND list, int row, int mark) {
    LVITEMW item{};
    item.stateMask = LVIS_STATEIMAGEMASK;
    item.state = INDEXTOSTATEIMAGEMASK(kStateOfMark + static_cast<UINT>(mark));
    SendMessageW(list, LVM_SETITEMSTATE, static_cast<WPARAM>(row), reinterpret_cast<LPARAM>(&item));
}

// Acts on the focused row, if any. Any mark other than 1, including −1, becomes 1.
void ToggleFocusedRow(HWND list) {
    const int row = static_cast<int>(SendMessageW(list, LVM_GETNEXTITEM, static_cast<WPARAM>(-1), LVNI_FOCUSED));
    if (row >= 0) SetRowMark(list, row, RowMark(list, row) == 1 ? 0 : 1);
}

// The list fills the client below the heading, and the check box sits inside the heading at the
// layout's offsets.
void PlaceControls(HWND dialog) {
    RECT client{};
    GetClientRect(dialog, &client);
    const FilterLayout& layout = Layout();
    MoveWindow(ListOf(dialog), 0, layout.heading, client.right, client.bottom - layout.heading, TRUE);
    MoveWindow(GetDlgItem(dialog, IDC_FILTER_ON), layout.checkX, layout.checkY, client.right - kCheckWidthLess,
               layout.checkHeight, TRUE);
}

// Whether some contact, task or appointment of the store holds the category.
bool CatHasItems(const CatRecord& category, const CatAssocListSet& pairs) {
    if (category.pimId < 0) return true;  // the store does not say: taken as held
    // Compares the category's pimId with the catId of every pair in the contact, task and
    // appointment associations.
    for (const CatPairArray* list : {&pairs.contacts, &pairs.tasks, &pairs.appts}) {
        for (const CatAssocPair& pair : *list)
            if (pair.catId == category.pimId) return true;
    }
    return false;
}

// A project's category lives only as long as an item holds it: the categories of a project removed
// from every item are not offered. The user's own categories are, held or not. Each row keeps the
// position of its category record.
void FillFilterRows(HWND list) {
    // The kind value read here must match what ApplyCatFilter writes back.
    const bool shared = g_Settings.globalFilter != 0;
    const LONG kind = GetCatFilterKind();
    // The associations are reloaded first so CatHasItems sees the store's current pairs.
    ReloadCategoryAssoc();
    int row = 0;
    for (int i = 0; i < g_CatList.Size(); ++i) {
        if (IsPrjCat(g_CatList[i].name) && !CatHasItems(g_CatList[i], g_CatAssocLists)) continue;
        LVITEMW item{};
        item.mask = LVIF_TEXT | LVIF_STATE | LVIF_PARAM;
        // row advances only for offered categories, so rows and positions can diverge. If category
        // 1 of 0, 1, 2 is skipped, rows 0 and 1 carry lParam 0 and 2.
        item.iItem = row++;
        item.lParam = i;
        item.pszText = const_cast<WCHAR*>(g_CatList[i].name.c_str());
        item.stateMask = LVIS_STATEIMAGEMASK;
        // State image 2 for a set value, 1 otherwise, matching RowMark's 1 and 0.
        item.state = INDEXTOSTATEIMAGEMASK(kStateOfMark + (CatGetKindValue(g_CatList[i], shared, kind) != 0 ? 1u : 0u));
        SendMessageW(list, LVM_INSERTITEMW, 0, reinterpret_cast<LPARAM>(&item));
    }
}

// Builds the title from the scope caption, creates the band brush and sets the check box from the
// view's filter. The state image list is attached before the rows are filled, so their state
// indices have images to show.
void InitCatFilterDlg(HWND dialog) {
    const std::u16string scope = LoadResString(ScopeCaptionId());
    const std::u16string title = platform::FormatW(LoadResString(IDS_CATEGORY_FILTER_FMT).c_str(), scope.c_str());
    SetTitleText(dialog, title.c_str());
    g_FilterDlg.brush = CreateSolidBrush(ListColor(kListBackground));
    CheckDlgButton(dialog, IDC_FILTER_ON, GetViewCatFilter() ? BST_CHECKED : BST_UNCHECKED);
    HWND list = ListOf(dialog);
    SendMessageW(list, LVM_SETEXTENDEDLISTVIEWSTYLE, LVS_EX_FULLROWSELECT, LVS_EX_FULLROWSELECT);
    RECT client{};
    GetClientRect(dialog, &client);
    LVCOLUMNW column{};
    column.mask = LVCF_WIDTH;
    column.cx = client.right - GetSystemMetrics(SM_CXVSCROLL) - kColumnLess;
    SendMessageW(list, LVM_INSERTCOLUMNW, 0, reinterpret_cast<LPARAM>(&column));
    const HDC dc = GetDC(dialog);
    g_FilterDlg.marks = MakeMarkImages(dc);
    ReleaseDC(dialog, dc);
    SendMessageW(list, LVM_SETIMAGELIST, LVSIL_STATE, reinterpret_cast<LPARAM>(g_FilterDlg.marks));
    PlaceControls(dialog);
    FillFilterRows(list);
}

// Paints the heading band and its separator; the list and check box paint themselves.
void PaintCatFilterDlg(HWND dialog) {
    PAINTSTRUCT ps{};
    const HDC dc = BeginPaint(dialog, &ps);
    RECT client{};
    GetClientRect(dialog, &client);
    const int heading = Layout().heading;
    const RECT band{0, 0, client.right, heading - 1};
    if (g_FilterDlg.brush) FillRect(dc, &band, g_FilterDlg.brush);
    DrawSeparatorLine(dc, 0, client.right, heading - 2);
    EndPaint(dialog, &ps);
}

void ApplyCatFilterDlg(HWND dialog) {
    HWND list = ListOf(dialog);
    // A category not offered loses its mark: nothing could take it off again.
    RecordArray<DWORD> marks;
    for (int i = 0; i < g_CatList.Size(); ++i) marks.Append(0u);
    // Each row's lParam leads back to its category position. Positions outside the marks array are
    // skipped; unlisted categories keep the 0 set above.
    const int rows = static_cast<int>(SendMessageW(list, LVM_GETITEMCOUNT, 0, 0));
    for (int row = 0; row < rows; ++row) {
        LVITEMW item{};
        item.mask = LVIF_PARAM;
        item.iItem = row;
        SendMessageW(list, LVM_GETITEMW, 0, reinterpret_cast<LPARAM>(&item));
        const auto at = static_cast<int>(item.lParam);
        if (at >= 0 && at < marks.Size()) marks[at] = RowMark(list, row) == 1 ? 1u : 0u;
    }
    ApplyCatFilter(IsDlgButtonChecked(dialog, IDC_FILTER_ON) == BST_CHECKED, marks);
}

// OK and Done write the marks and switch, then end with kDlgAccept; Cancel ends without writing
// anything.
INT_PTR OnFilterCommand(HWND dialog, WPARAM wParam) {
    switch (LOWORD(wParam)) {
    case IDOK:
    case IDM_DLG_DONE:
        ApplyCatFilterDlg(dialog);
        EndDialog(dialog, kDlgAccept);
        return TRUE;
    case IDCANCEL:
    case IDM_DLG_CANCEL: EndDialog(dialog, kDlgCancel); return TRUE;
    default: return FALSE;
    }
}

// Only the filter list's notifications are handled. Enter, Left, Right and a tap each toggle the
// focused row's mark. Any notification from the list returns TRUE.
INT_PTR OnFilterNotify(LPARAM lParam) {
    const NMHDR& header = *reinterpret_cast<const NMHDR*>(lParam);
    if (header.idFrom != IDC_FILTER_LIST) return FALSE;
    if (header.code == LVN_KEYDOWN) {
        const UINT key = reinterpret_cast<const NMLVKEYDOWN&>(header).wVKey;
        if (key == kEnterKey || key == VK_LEFT || key == VK_RIGHT) ToggleFocusedRow(header.hwndFrom);
    } else if (header.code == NM_CLICK) {
        ToggleFocusedRow(header.hwndFrom);
    }
    return TRUE;
}

// Frees what the dialog created and resets the state, so the next open starts from null handles.
void OnFilterDestroy(HWND dialog) {
    PopOpenDlg(dialog);
    SetTitleText(GetParent(dialog), nullptr);
    if (g_FilterDlg.brush) DeleteObject(g_FilterDlg.brush);
    if (g_FilterDlg.marks) ImageList_Destroy(g_FilterDlg.marks);
    g_FilterDlg = FilterDlgState();
}

// The static and button colour messages use the band brush, so the check box in the heading
// matches the band's ground.
INT_PTR CALLBACK CatFilterDlgProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
    case WM_INITDIALOG:
        if (!InitDlgMenuBar(dialog, IDM_DONE_CANCEL_BAR, BackKey::kDefault)) {
            EndDialog(dialog, kDlgFailed);
            return TRUE;
        }
        PushOpenDlg(dialog);
        InitCatFilterDlg(dialog);
        return FALSE;
    case WM_PAINT: PaintCatFilterDlg(dialog); return TRUE;
    case WM_SIZE: PlaceControls(dialog); return TRUE;
    case WM_CTLCOLORSTATIC:
    case WM_CTLCOLORBTN: return ThemedControlColours(reinterpret_cast<HDC>(wParam), g_FilterDlg.brush);
    case WM_COMMAND: return OnFilterCommand(dialog, wParam);
    case WM_NOTIFY: return OnFilterNotify(lParam);
    case kMsgEndDialog: EndDialog(dialog, kDlgCancel); return TRUE;
    case WM_DESTROY: OnFilterDestroy(dialog); return FALSE;
    }
    return FALSE;
}

// Only the task, contact and wallet views are refilled here; any other view is left as it is.
void RefillCurrentView() {
    switch (ViewId) {
    case kViewTasks: FillTskList(true); break;
    case kViewContacts: ReLoadCts(true); break;
    case kViewWallet: views::FillWalletTree(); break;
    default: break;
    }
}

}  // namespace

// Remembers the switch from before the dialog. After an accept, it refreshes the title and saves
// the categories and settings. The view is refilled only when the filter is on now or was on
// before, so off→off with changed marks does not refill.
void ShowCatFilterDlg() {
    const bool wasOn = GetViewCatFilter();
    const INT_PTR result = RunProgramDialog(IDD_CAT_FILTER, g_Frame.mainWnd, CatFilterDlgProc);
    if (result == kDlgAccept) {
        RefreshTitle();
        SaveCategoriesFile();
        SaveSettings();
        if (GetViewCatFilter() || wasOn) {
            FreeBackBuffers();
            RefillCurrentView();
        }
    }
    FocusCurrentView();
}
