// The text of a save refused because the item's kind is full.
#include "core/store_full.h"

#include "core/poom_session.h"
#include "core/show_message.h"
#include "platform/device.h"
#include "platform/text.h"
#include "platform/user.h"

namespace {

// Links each item kind to its default folder and to the words for one item and for many. Any kind
// not listed gets the generic text.
struct KindWords {
    OlItemType kind;
    OlDefaultFolders folder;
    const WCHAR* one;
    const WCHAR* plural;
};

constexpr KindWords kKindWords[] = {
    {olAppointmentItem, olFolderCalendar, u"appointment", u"appointments"},
    {olContactItem, olFolderContacts, u"contact", u"contacts"},
    {olTaskItem, olFolderTasks, u"task", u"tasks"},
};

// Returns -1 when any step fails or gives nothing. StoreFullText then words the message without a
// count.
int CountInFolder(OlDefaultFolders which) {
    IPOutlookApp* app = GetPoomApp();
    PoomPtr<IFolder> folder;
    PoomPtr<IPOutlookItemCollection> items;
    int count = 0;
    if (!app || FAILED(app->GetDefaultFolder(which, folder.Out())) || !folder ||
        FAILED(folder->get_Items(items.Out())) || !items || FAILED(items->get_Count(&count)))
        return -1;
    return count;
}

}  // namespace

bool IsStoreFull(HRESULT saved) { return saved == E_OUTOFMEMORY; }

// A count of 1 gives "1 appointment", and 20000 gives "20000 appointments".
std::u16string StoreFullText(OlItemType kind) {
    for (const KindWords& words : kKindWords) {
        if (words.kind != kind) continue;
        const int count = CountInFolder(words.folder);
        if (count < 0) return platform::FormatW(u"The store is full: it holds all the %s it can keep.", words.plural);
        return platform::FormatW(u"The store is full: it holds %d %s, the most it can keep.", count,
                                 count == 1 ? words.one : words.plural);
    }
    return u"The store is full.";
}

std::u16string StorageRefusedText(HRESULT saved) {
    const auto code = static_cast<DWORD>(saved);
    // A result wrapping a system error code has 0x8007 in its high half. For 0x8007001F, 0x1F is
    // passed to StorageProblem.
    if ((code & 0xFFFF0000u) != 0x80070000u) return {};  // not one of the system's errors
    const std::string problem = platform::StorageProblem(code & 0xFFFFu);
    return problem.empty() ? std::u16string() : platform::FromUtf8("The change was not saved: " + problem + ".");
}

std::u16string SaveRefusedText(HRESULT saved, OlItemType kind, std::u16string otherwise) {
    // Store-full is tested first. E_OUTOFMEMORY, 0x8007000E, also has the system-error high half
    // and would otherwise reach StorageRefusedText.
    if (IsStoreFull(saved)) return StoreFullText(kind);
    std::u16string storage = StorageRefusedText(saved);
    return storage.empty() ? otherwise : storage;
}

void ShowWhenStoreFull(HRESULT saved, OlItemType kind, HWND owner) {
    // An empty `otherwise` keeps every other result silent.
    const std::u16string text = SaveRefusedText(saved, kind, {});
    if (!text.empty()) ShowMessage(owner, text.c_str(), MB_OK | MB_ICONEXCLAMATION);
}
