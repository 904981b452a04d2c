// Painting a page of the task list and of the contact list, each sorted by category (a header row
// per category, then its items in their category's colour), while the list holds 120,000 categories.
// Each figure stands beside its floor: the same page painted while the list holds only the
// categories the page shows.
#include <benchmark/benchmark.h>

#include <chrono>
#include <string>
#include <vector>

#include "core/app_settings.h"
#include "core/cat_record.h"
#include "core/cts_loading.h"
#include "core/cts_order.h"
#include "core/id_index.h"
#include "core/tsk_loading.h"
#include "lists/cts_grid.h"
#include "lists/cts_view.h"
#include "lists/task_view.h"
#include "platform/gdi.h"
#include "platform/testing.h"
#include "platform/user.h"
#include "resources/quorvia_resources.h"
#include "ui/image_lists.h"
#include "ui/list_rows.h"

namespace {

constexpr int kCategories = 120000;
constexpr int kPageGroups = 7;  // a header and an item each: a page of 14 rows
constexpr int kRowWidth = 240;
constexpr int kRowHeight = 20;

std::u16string CategoryName(int i) {
    const std::string digits = std::to_string(i);
    return u"Topic " + std::u16string(digits.begin(), digits.end());
}

// The categories the page shows lie all over the list.
int PageCategory(int group) { return kCategories - 1 - group * (kCategories / kPageGroups); }

// The list of that many categories, holding the page's among them, in name order.
void FillCategories(int count) {
    g_CatList.RemoveAll();
    for (int group = 0; group < kPageGroups; ++group) {
        CatRecord record;
        record.name = CategoryName(PageCategory(group));
        record.colour = static_cast<COLORREF>(0x102030 + group);
        g_CatList.Append(record);
    }
    for (int i = 0; g_CatList.Size() < count; ++i) {
        bool shown = false;
        for (int group = 0; group < kPageGroups; ++group) shown = shown || PageCategory(group) == i;
        if (shown) continue;
        CatRecord record;
        record.name = CategoryName(i);
        g_CatList.Append(record);
    }
    SortCatsByName(g_CatList);
}

void AddRows(ListRowArray& rows, int group, LONG oid) {
    ListRow header;
    header.kind = kRowHeader;
    header.text = CategoryName(PageCategory(group));
    rows.Append(header);
    ListRow item;
    item.kind = kRowItem;
    item.id = oid;
    rows.Append(item);
}

struct Page {
    platform::testing::TestDevice device;
    HWND window = nullptr;
    HDC screen = nullptr;

    Page() {
        RegisterQuorviaResources();
        CreateAllImageLists();
        window = CreateWindowExW(0, u"STATIC", u"", WS_VISIBLE, 0, 0, kRowWidth, 320, nullptr, nullptr, nullptr, nullptr);
        screen = GetDC(window);
        g_Settings.catColors = 1;
        g_Settings.taskSort = kTskSortCategory;
        g_Settings.contactSort = kCtsModeCategory;
        for (int group = 0; group < kPageGroups; ++group) {
            const LONG oid = 100 + group;
            TskRecord task;
            task.oid = oid;
            task.subject = u"Task of group " + CategoryName(group);
            task.categories.Append(CategoryName(PageCategory(group)));
            IdIndexInsert(oid, g_TskList.Append(task), g_TskIdIndex);
            CtsRecord contact;
            contact.oid = oid;
            contact.firstName = u"Anna";
            contact.lastName = CategoryName(group);
            contact.fileAs = contact.lastName + u", Anna";
            contact.categories.Append(CategoryName(PageCategory(group)));
            IdIndexInsert(oid, g_CtsList.Append(contact), g_CtsIdIndex);
            AddRows(g_TskRows, group, oid);
            AddRows(g_CtsRows, group, oid);
        }
    }
    ~Page() {
        ReleaseDC(window, screen);
        DestroyWindow(window);
    }

    template <class Paint>
    void PaintRows(int rows, Paint&& paint) const {
        for (int row = 0; row < rows; ++row) {
            DRAWITEMSTRUCT item{};
            item.itemID = static_cast<UINT>(row);
            item.hDC = screen;
            item.hwndItem = window;
            item.rcItem = RECT{0, row * kRowHeight, kRowWidth, (row + 1) * kRowHeight};
            paint(item);
        }
    }
    void PaintTasks() const { PaintRows(g_TskRows.Size(), PaintTskView); }
    void PaintContacts() const { PaintRows(g_CtsRows.Size(), PaintCtsView); }
};

Page& ThePage() {
    static Page* page = new Page();  // kept to the end of the run
    return *page;
}

// The paint with only the page's categories in the list, in milliseconds.
template <class Paint>
double FloorMs(Paint&& paint) {
    FillCategories(kPageGroups);
    constexpr int kRuns = 50;
    paint();
    const auto start = std::chrono::steady_clock::now();
    for (int i = 0; i < kRuns; ++i) paint();
    const std::chrono::duration<double, std::milli> spent = std::chrono::steady_clock::now() - start;
    return spent.count() / kRuns;
}

// The page painted over the whole list, beside its floor.
void PaintPage(benchmark::State& state, void (Page::*paint)() const, const ListRowArray& rows) {
    const Page& page = ThePage();
    const double floor = FloorMs([&] { (page.*paint)(); });
    FillCategories(kCategories);
    for (auto _ : state) (page.*paint)();
    state.counters["categories"] = g_CatList.Size();
    state.counters["rows"] = rows.Size();
    state.counters["floor_ms"] = floor;
}

void BM_TaskPageOfManyCategories(benchmark::State& state) { PaintPage(state, &Page::PaintTasks, g_TskRows); }
BENCHMARK(BM_TaskPageOfManyCategories)->Unit(benchmark::kMillisecond);

void BM_ContactPageOfManyCategories(benchmark::State& state) { PaintPage(state, &Page::PaintContacts, g_CtsRows); }
BENCHMARK(BM_ContactPageOfManyCategories)->Unit(benchmark::kMillisecond);

}  // namespace
