// The summary of a card: the item's name or subject at the top, then each field that is set, label
// beside value, scrolled by the navigation pad or the scroll bar. The contact's picture sits at the
// top right.
#include <algorithm>
#include <string>
#include <string_view>
#include <vector>

#include "cards/card_window.h"
#include "platform/controls.h"
#include "pim/com_object.h"
#include "platform/imaging.h"
#include "shell/shell_drawing.h"

namespace platform::cards {
namespace {

constexpr COLORREF kPaper = RGB(255, 255, 255);
constexpr COLORREF kInk = RGB(0, 0, 0);
constexpr COLORREF kLabelInk = RGB(96, 96, 96);
constexpr COLORREF kRule = RGB(200, 200, 200);
constexpr int kMargin96 = 4;
constexpr int kPicture96 = 48;
constexpr int kImportanceNames = 3;
constexpr const char16_t* kImportance[kImportanceNames] = {u"Low", u"Normal", u"High"};

bool IsHeadingField(const CardField& f) {
    return f.prop == PIMPR_SUBJECT || f.prop == PIMPR_FIRST_NAME || f.prop == PIMPR_MIDDLE_NAME ||
           f.prop == PIMPR_LAST_NAME;
}

// The text a field shows on the summary, empty when it is not set.
std::u16string ShownValue(const Card& card, const CardField& f) {
    const FieldValue v = ReadField(card.item, f);
    switch (f.type) {
    case FieldType::Date: return DateText(v.date, false);
    case FieldType::DateTime: {
        bool allDay = false;
        if (card.kind == pim::ItemKind::Appointment) {
            LONG flag = 0;
            card.item.GetLong(PIMPR_ALL_DAY_EVENT, &flag);
            allDay = flag != 0;
        }
        return DateText(v.date, !allDay);
    }
    case FieldType::Check: return v.number ? u"Yes" : u"";
    case FieldType::Importance: return v.number >= 0 && v.number < kImportanceNames ? kImportance[v.number] : u"";
    case FieldType::Picture: return u"";
    default: return v.text;
    }
}

std::vector<SummaryLine> Lines(const Card& card) {
    std::vector<SummaryLine> lines;
    std::u16string title = card.kind == pim::ItemKind::Contact ? ContactName(card.item) : [&] {
        BSTR text = nullptr;
        card.item.GetText(PIMPR_SUBJECT, &text);
        std::u16string s = text ? text : u"";
        SysFreeString(text);
        return s.empty() ? std::u16string(u"(No subject)") : s;
    }();
    lines.push_back({u"", std::move(title), card.big});
    for (const CardField& f : FieldsOf(card.kind)) {
        if (IsHeadingField(f) || (f.prop == PIMPR_FILEAS)) continue;
        std::u16string value = ShownValue(card, f);
        if (!value.empty()) lines.push_back({f.label, std::move(value), card.font});
    }
    return lines;
}

int LabelWidth(const RECT& client) { return (client.right - client.left) * 2 / 5; }

// Where a line's value goes across the card: the heading across it, a field's value beside its
// label; the contact's picture takes the right of the first line.
RECT ValueColumn(const Card& card, const RECT& client, bool heading, bool first, int y) {
    const int margin = Scaled(kMargin96);
    const int picture = first && card.kind == pim::ItemKind::Contact ? Scaled(kPicture96) + margin : 0;
    const int left = heading ? client.left + margin : client.left + LabelWidth(client);
    return RECT{left, y, client.right - margin - picture, y};
}

// The text up to its first NUL, as a NUL-terminated string shows.
std::u16string_view Shown(const std::u16string& text) { return std::u16string_view(text.c_str()); }

// The head of a long value wrapped when the card opens: pages of lines, never the megabytes a
// note may hold (wrapping two million characters took a tenth of a second).
constexpr std::size_t kHeadChars = 8 * 1024;

// Wraps the line's value to its column, `chars` of it (all when it is not longer), and sets its
// height: that of its head, with the rest counted at the head's lines per character.
void MeasureLine(SummaryLine& line, const RECT& column, std::size_t chars) {
    const std::u16string_view shown = Shown(line.value);
    line.head = std::min(shown.size(), chars);
    const HDC measure = GetDC(nullptr);
    const HGDIOBJ old = SelectObject(measure, line.font);
    RECT r = column;
    DrawTextW(measure, shown.data(), static_cast<int>(line.head), &r, DT_CALCRECT | DT_WORDBREAK | DT_NOPREFIX);
    SelectObject(measure, old);
    ReleaseDC(nullptr, measure);
    line.width = r.right - r.left;
    line.headHeight = std::max<int>(r.bottom - r.top, LineHeight(line.font));
    line.partial = line.head < shown.size();
    line.height = !line.partial
                      ? line.headHeight
                      : static_cast<int>(static_cast<double>(line.headHeight) * static_cast<double>(shown.size()) /
                                         static_cast<double>(line.head));
}

// Reads the lines (once: a long text is copied at every read) and wraps each to the card's width,
// unless done for this width already.
void MeasureLines(Card& card, const RECT& client) {
    const int width = client.right - client.left;
    if (card.summaryWidth == width) return;
    if (card.summary.empty()) card.summary = Lines(card);
    card.summaryWidth = width;
    bool first = true;
    for (SummaryLine& line : card.summary) {
        MeasureLine(line, ValueColumn(card, client, line.label.empty(), first, 0), kHeadChars);
        first = false;
    }
}

// Draws a value in its column. One that begins in view is wrapped only as far as the card shows,
// taking a line to hold no more than twice as many characters as it is wide in pixels.
void DrawValue(HDC dc, const SummaryLine& line, const RECT& column, const RECT& client) {
    std::u16string_view text = Shown(line.value).substr(0, line.head);
    if (column.top >= client.top) {
        const int rows = (client.bottom - column.top) / std::max(LineHeight(line.font), 1) + 2;
        const auto perRow = static_cast<std::size_t>(std::max(line.width, 1)) * 2 + 2;
        text = text.substr(0, static_cast<std::size_t>(rows) * perRow);
    }
    RECT r{column.left, column.top, column.left + line.width, column.top + line.height};
    DrawTextW(dc, text.data(), static_cast<int>(text.size()), &r, DT_WORDBREAK | DT_NOPREFIX);
}

// Lays out (and with a DC given, draws) the lines; gives the height they take. Lines out of view
// are only counted.
int DrawLines(Card& card, HDC dc, const RECT& client) {
    MeasureLines(card, client);
    const int margin = Scaled(kMargin96);
    const int picture = Scaled(kPicture96);
    int y = margin - card.scroll;
    if (dc) SetBkMode(dc, TRANSPARENT);
    bool first = true;
    for (SummaryLine& line : card.summary) {
        const bool heading = line.label.empty();
        // The summary shows past the wrapped head of a long value: it is wrapped whole now.
        if (line.partial && y + line.headHeight < client.bottom)
            MeasureLine(line, ValueColumn(card, client, heading, first, 0), std::u16string::npos);
        const int height = line.height;
        if (dc && y < client.bottom && y + height > client.top) {
            const HGDIOBJ old = SelectObject(dc, line.font);
            SetTextColor(dc, kInk);
            DrawValue(dc, line, ValueColumn(card, client, heading, first, y), client);
            if (!heading) {
                SelectObject(dc, card.font);
                SetTextColor(dc, kLabelInk);
                RECT label{client.left + margin, y, client.left + LabelWidth(client) - margin, y + height};
                DrawTextW(dc, line.label.c_str(), -1, &label, DT_SINGLELINE | DT_END_ELLIPSIS | DT_NOPREFIX);
            }
            SelectObject(dc, old);
        }
        y += height + (heading ? margin : 0);
        if (first && card.kind == pim::ItemKind::Contact) y = std::max(y, margin - card.scroll + picture + margin);
        if (heading && dc) {
            FillSolid(dc, RECT{client.left + margin, y - margin / 2 - 1, client.right - margin, y - margin / 2}, kRule);
        }
        first = false;
    }
    return y + card.scroll + margin;
}

void DrawPicture(const Card& card, HDC dc, const RECT& client) {
    const std::vector<BYTE>* bytes = card.item.State().Data().Bytes(PIMPR_PICTURE);
    if (card.kind != pim::ItemKind::Contact || !bytes || bytes->empty()) return;
    const int side = Scaled(kPicture96);
    // Drawn when decoded: the card does not wait for a camera picture.
    const pim::ComPtr<IImage> image = ShrunkPictureOf(*bytes, side, card.hwnd);
    if (!image) return;
    const int margin = Scaled(kMargin96);
    const RECT r{client.right - margin - side, margin - card.scroll, client.right - margin, margin - card.scroll + side};
    image->Draw(dc, &r, nullptr);
}

}  // namespace

void LayoutSummary(Card& card) {
    RECT client{};
    GetClientRect(card.hwnd, &client);
    const int page = client.bottom - client.top;
    // Lines too tall for the page bring up the scroll bar, which narrows them: they are laid out for
    // that width first, so that a long text is not wrapped twice. Lines that nearly fit are laid out
    // at the whole width too, where they may fit without the bar.
    RECT window{};
    GetWindowRect(card.hwnd, &window);
    if (window.right - window.left == client.right - client.left) {
        RECT narrow = client;
        narrow.right -= GetSystemMetrics(SM_CXVSCROLL);
        const int narrowHeight = DrawLines(card, nullptr, narrow);
        if (narrowHeight > 2 * page || (narrowHeight > page && DrawLines(card, nullptr, client) > page))
            client = narrow;
    }
    card.contentHeight = DrawLines(card, nullptr, client);
    card.scroll = std::clamp(card.scroll, 0, std::max(0, card.contentHeight - page));
    SCROLLINFO info{sizeof(SCROLLINFO), SIF_RANGE | SIF_PAGE | SIF_POS, 0, card.contentHeight - 1,
                    static_cast<UINT>(page), card.scroll, 0};
    SetScrollInfo(card.hwnd, SB_VERT, &info, TRUE);
}

void ScrollSummary(Card& card, int delta) {
    card.scroll += delta;
    LayoutSummary(card);
    InvalidateRect(card.hwnd, nullptr, TRUE);
}

LRESULT PaintSummary(Card& card) {
    PAINTSTRUCT ps{};
    const HDC dc = BeginPaint(card.hwnd, &ps);
    RECT client{};
    GetClientRect(card.hwnd, &client);
    FillSolid(dc, client, kPaper);
    DrawLines(card, dc, client);
    DrawPicture(card, dc, client);
    EndPaint(card.hwnd, &ps);
    return 0;
}

}  // namespace platform::cards
