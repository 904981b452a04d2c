// Parsing and evaluating restrictions of item collections.
#include "pim/restriction.h"

#include <algorithm>
#include <cmath>

#include "pim/ole_date.h"
#include "platform/device.h"
#include "platform/text.h"

namespace platform::pim {

enum class Op { Equal, NotEqual, Less, LessEqual, Greater, GreaterEqual };

// One node of a parsed restriction. A Condition node uses prop, op, value and minutes. An And or
// Or node uses only parts, and the parser never builds one with fewer than two parts.
struct Restriction {
    enum class Type { Condition, And, Or } type = Type::Condition;
    CEPROPID prop = 0;
    Op op = Op::Equal;
    PropValue value;
    std::int64_t minutes = 0;  // a date value's, in whole minutes (as dates are compared)
    std::vector<std::shared_ptr<const Restriction>> parts;
};

namespace {

// Two-digit years below this pivot go to 20xx and the others to 19xx. For example, "49" reads as
// 2049 and "50" as 1950.
constexpr int kTwoDigitYearPivot = 50;

bool IsBlank(char16_t c) { return c == u' ' || c == u'\t' || c == u'\r' || c == u'\n'; }

// Date order of the device's short-date format: the positions of day, month and year.
struct DateOrder {
    // These defaults are month, day, year (M/D/Y). They are used when the device format does not
    // give exactly three distinct fields.
    int day = 1, month = 0, year = 2;
};

// Each run of one of the letters d, M or y counts as one field, and its place in the order becomes
// that field's position. For example, "dd.MM.yyyy" gives day 0, month 1, year 2.
DateOrder ProfileDateOrder() {
    const std::u16string& format = Profile().shortDate;
    DateOrder order;
    int index = 0;
    char16_t last = 0;
    for (char16_t c : format) {
        // Comparing with `last` counts a run such as "yyyy" only once. The same letter appearing
        // again later, apart from its first run, counts as a further field.
        if ((c == u'd' || c == u'M' || c == u'y') && c != last) {
            if (c == u'd') order.day = index;
            if (c == u'M') order.month = index;
            if (c == u'y') order.year = index;
            ++index;
        }
        last = c;
    }
    // A format with a repeated or missing field gives an index other than 3. Such a format falls
    // back to the default M/D/Y order.
    if (index != 3) return {};
    return order;
}

// Years must be in 100..9999. DaysInMonth rejects days past the end of the month, such as 30 in
// February.
bool ValidDate(int y, int m, int d) { return y >= 100 && y <= 9999 && m >= 1 && m <= 12 && d >= 1 && d <= DaysInMonth(y, m); }

// This is a recursive-descent parser over text_ with the cursor pos_. OR has the lowest
// precedence, then AND, then a term. A term is either a bracketed group or a single condition. Any
// failure returns null, and the null passes up through every caller.
class Parser {
public:
    Parser(std::u16string_view text, ItemKind kind) : text_(text), kind_(kind) {}

    // The whole text must be used. Trailing blanks are allowed, but "[Subject] = a b" fails
    // because "b" is left over.
    std::shared_ptr<const Restriction> Parse() {
        auto r = ParseOr();
        SkipBlanks();
        if (!r || pos_ != text_.size()) return nullptr;
        return r;
    }

private:
    void SkipBlanks() {
        while (pos_ < text_.size() && IsBlank(text_[pos_])) ++pos_;
    }

    // The keyword is matched without regard to case. It must be followed by a blank, '(', '[' or
    // the end of the text, so "ORDER" is never read as "OR". When the match fails, only blanks
    // have been skipped.
    bool Keyword(std::u16string_view word) {
        SkipBlanks();
        if (text_.size() - pos_ < word.size() || !EqualNoCase(text_.substr(pos_, word.size()), word)) return false;
        const std::size_t end = pos_ + word.size();
        if (end < text_.size() && !IsBlank(text_[end]) && text_[end] != u'(' && text_[end] != u'[') return false;
        pos_ = end;
        return true;
    }

    // The first part is parsed by the caller. Each separator that next() consumes must be followed
    // by a valid part, or the whole parse fails. A single part is returned unwrapped, so no
    // one-child nodes are built.
    std::shared_ptr<const Restriction> Join(Restriction::Type type, std::shared_ptr<const Restriction> first,
                                            bool (Parser::*next)(), std::shared_ptr<const Restriction> (Parser::*part)()) {
        if (!first) return nullptr;
        auto joined = std::make_shared<Restriction>();
        joined->type = type;
        joined->parts.push_back(std::move(first));
        while ((this->*next)()) {
            auto p = (this->*part)();
            if (!p) return nullptr;
            joined->parts.push_back(std::move(p));
        }
        if (joined->parts.size() == 1) return joined->parts.front();
        return joined;
    }

    bool NextOr() { return Keyword(u"OR"); }
    bool NextAnd() { return Keyword(u"AND"); }
    // ParseAnd runs below ParseOr, so AND binds first. For example, "A OR B AND C" becomes Or(A,
    // And(B, C)).
    std::shared_ptr<const Restriction> ParseOr() { return Join(Restriction::Type::Or, ParseAnd(), &Parser::NextOr, &Parser::ParseAnd); }
    std::shared_ptr<const Restriction> ParseAnd() { return Join(Restriction::Type::And, ParseTerm(), &Parser::NextAnd, &Parser::ParseTerm); }

    std::shared_ptr<const Restriction> ParseTerm() {
        SkipBlanks();
        if (pos_ < text_.size() && text_[pos_] == u'(') {
            ++pos_;
            auto inner = ParseOr();
            SkipBlanks();
            // A group opened with '(' must close with ')' after its inner expression, or the parse
            // fails.
            if (!inner || pos_ >= text_.size() || text_[pos_] != u')') return nullptr;
            ++pos_;
            return inner;
        }
        return ParseCondition();
    }

    std::shared_ptr<const Restriction> ParseCondition() {
        if (pos_ >= text_.size() || text_[pos_] != u'[') return nullptr;
        const std::size_t close = text_.find(u']', pos_);
        if (close == std::u16string_view::npos) return nullptr;
        // The field name is the exact text between '[' and the first ']'. It is looked up for the
        // parser's item kind, and pos_ moves only once the field is found.
        const FieldInfo* field = FindField(text_.substr(pos_ + 1, close - pos_ - 1), kind_);
        if (!field) return nullptr;
        pos_ = close + 1;
        auto cond = std::make_shared<Restriction>();
        cond->prop = field->id;
        if (!ParseOp(cond->op)) return nullptr;
        SkipBlanks();
        std::u16string literal;
        // A quoted literal may use either quote character and runs to the next copy of that same
        // quote. There is no escape, so a value cannot contain its own quote.
        if (pos_ < text_.size() && (text_[pos_] == u'"' || text_[pos_] == u'\'')) {
            const char16_t quote = text_[pos_];
            const std::size_t end = text_.find(quote, pos_ + 1);
            if (end == std::u16string_view::npos) return nullptr;
            literal = std::u16string(text_.substr(pos_ + 1, end - pos_ - 1));
            pos_ = end + 1;
        } else {
            // An unquoted literal ends at a blank or at ')'. This lets "([Start] < 5/1/2024)"
            // close its group.
            const std::size_t begin = pos_;
            while (pos_ < text_.size() && !IsBlank(text_[pos_]) && text_[pos_] != u')') ++pos_;
            literal = std::u16string(text_.substr(begin, pos_ - begin));
        }
        // An empty literal is accepted only for text properties, for example `[Subject] = ""`.
        if (literal.empty() && PropType(field->id) != CEVT_LPWSTR) return nullptr;
        if (!Literal(field->id, literal, cond->value)) return nullptr;
        // A date condition keeps its value in whole minutes, so each evaluation compares minutes
        // without converting again.
        if (const auto* date = std::get_if<double>(&cond->value)) cond->minutes = OleMinutes(*date);
        return cond;
    }

    // The two-character operators are listed first. Otherwise "<=" would be read as "<" and leave
    // "=" to become part of the literal.
    bool ParseOp(Op& op) {
        SkipBlanks();
        static constexpr struct {
            std::u16string_view text;
            Op op;
        } kOps[] = {{u"<>", Op::NotEqual}, {u"<=", Op::LessEqual}, {u">=", Op::GreaterEqual},
                    {u"=", Op::Equal},     {u"<", Op::Less},       {u">", Op::Greater}};
        for (const auto& o : kOps)
            if (text_.substr(pos_, o.text.size()) == o.text) {
                op = o.op;
                pos_ += o.text.size();
                return true;
            }
        return false;
    }

    // Text properties take the literal as it is, and date properties parse it as a date. Every
    // other type reads "true" as 1 and "false" as 0, or else reads an optional '-' followed by
    // decimal digits only. For example, "-42" gives -42.
    static bool Literal(CEPROPID prop, const std::u16string& text, PropValue& out) {
        switch (PropType(prop)) {
        case CEVT_LPWSTR: out = text; return true;
        case CEVT_FILETIME: {
            const auto date = ParseRestrictionDate(text);
            if (!date) return false;
            out = *date;
            return true;
        }
        default: {
            if (EqualNoCase(text, u"true")) out = std::int64_t{1};
            else if (EqualNoCase(text, u"false")) out = std::int64_t{0};
            else {
                std::int64_t v = 0;
                std::size_t i = 0;
                const bool negative = !text.empty() && text[0] == u'-';
                if (negative) ++i;
                // An empty text, or a lone "-", holds no digits and fails.
                if (i >= text.size()) return false;
                for (; i < text.size(); ++i) {
                    if (text[i] < u'0' || text[i] > u'9') return false;
                    v = v * 10 + (text[i] - u'0');
                }
                out = negative ? -v : v;
            }
            return true;
        }
        }
    }

    std::u16string_view text_;
    ItemKind kind_;
    std::size_t pos_ = 0;
};

// Only == and < are used, so every operator works for any type that has those two. For example,
// Greater is b < a and LessEqual is !(b < a).
template <class T>
bool Compare(const T& a, const T& b, Op op) {
    switch (op) {
    case Op::Equal: return a == b;
    case Op::NotEqual: return !(a == b);
    case Op::Less: return a < b;
    case Op::LessEqual: return !(b < a);
    case Op::Greater: return b < a;
    case Op::GreaterEqual: return !(a < b);
    }
    return false;
}

// And stops at its first false part and Or at its first true part. A condition compares the item's
// value with the literal only when both hold the same alternative.
bool Evaluate(const Restriction& r, const ItemData& item, const OccurrenceTimes* occurrence) {
    switch (r.type) {
    case Restriction::Type::And:
        for (const auto& p : r.parts)
            if (!Evaluate(*p, item, occurrence)) return false;
        return true;
    case Restriction::Type::Or:
        for (const auto& p : r.parts)
            if (Evaluate(*p, item, occurrence)) return true;
        return false;
    case Restriction::Type::Condition: break;
    }
    // A month's query asks this of every occurrence: its start is at hand in whole minutes.
    if (occurrence && r.prop == PIMPR_START && std::holds_alternative<double>(r.value))
        return Compare(occurrence->startMinutes, r.minutes, r.op);
    // For an occurrence, its own start and duration are passed to FieldValue in place of the
    // series'.
    const PropValue value = occurrence ? FieldValue(item, r.prop, occurrence->start, occurrence->duration)
                                       : FieldValue(item, r.prop);
    // Both sides are compared in whole minutes, so a stored 10:30:20 equals a literal 10:30.
    if (const auto* d = std::get_if<double>(&value); d && std::holds_alternative<double>(r.value))
        return Compare(OleMinutes(*d), r.minutes, r.op);
    // For a CEVT_BOOL property every nonzero value becomes 1 on both sides. For example, a stored
    // 5 then equals "true".
    if (const auto* i = std::get_if<std::int64_t>(&value); i && std::holds_alternative<std::int64_t>(r.value)) {
        const bool boolean = PropType(r.prop) == CEVT_BOOL;
        const std::int64_t a = boolean ? (*i != 0) : *i;
        const std::int64_t b = boolean ? (std::get<std::int64_t>(r.value) != 0) : std::get<std::int64_t>(r.value);
        return Compare(a, b, r.op);
    }
    // Text is compared without regard to case, using the sign of CompareNoCase against 0. So "<"
    // means the value sorts before the literal.
    if (const auto* s = std::get_if<std::u16string>(&value); s && std::holds_alternative<std::u16string>(r.value))
        return Compare(CompareNoCase(*s, std::get<std::u16string>(r.value)), 0, r.op);
    // A missing value, or one of another type than the literal, matches no operator, including
    // NotEqual.
    return false;
}

// Only And nodes are walked. An Or node, a NotEqual, or a condition on another property adds no
// bound, so the span found can only be too wide, never too narrow. `any` becomes true once some
// bound has been applied.
void CollectBounds(const Restriction& r, StartBounds& bounds, bool& any) {
    if (r.type == Restriction::Type::And) {
        for (const auto& p : r.parts) CollectBounds(*p, bounds, any);
        return;
    }
    if (r.type != Restriction::Type::Condition || r.prop != PIMPR_START) return;
    const double* d = std::get_if<double>(&r.value);
    if (!d) return;
    // One minute as a fraction of a day. For example, "> 10:00" gives a span starting at 10:01,
    // and "<= 10:00" gives one ending before 10:01.
    const double minute = 1.0 / kMinutesPerDay;
    switch (r.op) {
    case Op::GreaterEqual: bounds.from = std::max(bounds.from, *d); any = true; break;
    case Op::Greater: bounds.from = std::max(bounds.from, *d + minute); any = true; break;
    case Op::Less: bounds.to = std::min(bounds.to, *d); any = true; break;
    case Op::LessEqual: bounds.to = std::min(bounds.to, *d + minute); any = true; break;
    case Op::Equal:
        bounds.from = std::max(bounds.from, *d);
        bounds.to = std::min(bounds.to, *d + minute);
        any = true;
        break;
    case Op::NotEqual: break;
    }
}

// Whether the restriction is [Start] >= and [Start] < conditions joined by AND: nothing but the
// span CollectBounds gives.
bool OnlyStartSpan(const Restriction& r) {
    // Only >= and < conditions count here. The Greater, LessEqual and Equal bounds above add a
    // minute to the literal, so a start in that span does not always match to the minute.
    if (r.type == Restriction::Type::And)
        return std::all_of(r.parts.begin(), r.parts.end(), [](const auto& p) { return OnlyStartSpan(*p); });
    return r.type == Restriction::Type::Condition && r.prop == PIMPR_START && std::holds_alternative<double>(r.value) &&
           (r.op == Op::GreaterEqual || r.op == Op::Less);
}

}  // namespace

// The result is null on any syntax error, unknown field or unreadable literal.
std::shared_ptr<const Restriction> ParseRestriction(std::u16string_view text, ItemKind kind) {
    return Parser(text, kind).Parse();
}

bool Matches(const Restriction& r, const ItemData& item, const OccurrenceTimes* occurrence) {
    return Evaluate(r, item, occurrence);
}

// The result is nullopt when no [Start] date condition is reached through And nodes alone. `all`
// is worked out only when a bound exists.
std::optional<StartBounds> RequiredStartBounds(const Restriction& r) {
    StartBounds bounds;
    bool any = false;
    CollectBounds(r, bounds, any);
    if (!any) return std::nullopt;
    bounds.all = OnlyStartSpan(r);
    return bounds;
}

std::optional<DATE> ParseRestrictionDate(std::u16string_view text) {
    // Three numbers for the date, then an optional time.
    int numbers[5] = {};
    // Up to five numbers are gathered: the date's three, then hour and minute. Any non-digit
    // separates numbers, and a run longer than five digits is split into more than one number.
    int count = 0;
    std::size_t i = 0;
    bool pm = false, am = false;
    while (i < text.size() && count < 5) {
        if (text[i] >= u'0' && text[i] <= u'9') {
            int v = 0;
            int digits = 0;
            while (i < text.size() && text[i] >= u'0' && text[i] <= u'9' && digits < 5) {
                v = v * 10 + (text[i++] - u'0');
                ++digits;
            }
            numbers[count++] = v;
        } else {
            const char16_t c = static_cast<char16_t>(towupper(text[i]));
            // An 'A' or 'P' counts only after the third number, so letters inside the date part
            // set no AM or PM.
            if (count >= 3 && (c == u'P' || c == u'A')) (c == u'P' ? pm : am) = true;
            ++i;
        }
    }
    // Once five numbers are read, the rest of the text is still scanned for an AM or PM letter.
    // For example, "5/1/2024 2:00 PM" gives the numbers 5, 1, 2024, 2, 0, and then pm.
    for (; i < text.size(); ++i) {
        const char16_t c = static_cast<char16_t>(towupper(text[i]));
        if (c == u'P') pm = true;
        if (c == u'A') am = true;
    }
    if (count < 3) return std::nullopt;
    const DateOrder profile = ProfileDateOrder();
    auto tryOrder = [&](const DateOrder& o) -> std::optional<CivilTime> {
        int y = numbers[o.year];
        if (y < 100) y += y < kTwoDigitYearPivot ? 2000 : 1900;
        if (!ValidDate(y, numbers[o.month], numbers[o.day])) return std::nullopt;
        return CivilTime{y, numbers[o.month], numbers[o.day], 0, 0, 0};
    };
    // The device's order is tried first, then M/D/Y. With a D/M/Y profile, "25/12/2024" reads as
    // 25 December. "12/25/2024" fails the profile order, since month 25 is invalid, and then reads
    // as 25 December through M/D/Y.
    std::optional<CivilTime> t = tryOrder(profile);
    if (!t) t = tryOrder(DateOrder{});
    if (!t) return std::nullopt;
    // A time needs both an hour and a minute, so a single fourth number is ignored. For example,
    // "2:00 PM" gives 14:00 and "12:30 AM" gives 0:30, while 24:00 and minute 60 are rejected.
    if (count >= 5) {
        int hour = numbers[3];
        if (pm && hour < 12) hour += 12;
        if (am && hour == 12) hour = 0;
        if (hour > 23 || numbers[4] > 59) return std::nullopt;
        t->hour = hour;
        t->minute = numbers[4];
    }
    return ToOleDate(*t);
}

}  // namespace platform::pim
