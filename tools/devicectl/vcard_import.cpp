// vCard files (versions 2.1, 3.0 and 4.0): each card becomes a contact. What the contact has no field
// for (addresses, fax numbers, a fourth e-mail address) is named with its line.
#include <algorithm>
#include <map>
#include <span>
#include <sstream>
#include <vector>

#include "devicectl/pim_import.h"
#include "devicectl/vcard_fields.h"
#include "pim/item_core.h"
#include "pim/item_fields.h"
#include "pim/ole_date.h"
#include "platform/text.h"

namespace devicectl {

using platform::pim::ItemData;
using platform::pim::ItemKind;

namespace {

// Telephone types (or the labels address books give a group's number) and the fields that take
// numbers of that kind, in the order they are filled.
struct PhoneKind {
    const char* types[3];
    const char* name;
    CEPROPID fields[2];
};
constexpr PhoneKind kPhoneKinds[] = {
    {{"CELL", "MOBILE", "IPHONE"}, "mobile", {PIMPR_MOBILE_TELEPHONE_NUMBER, 0}},
    {{"PAGER", nullptr, nullptr}, "pager", {PIMPR_PAGER_NUMBER, 0}},
    {{"CAR", nullptr, nullptr}, "car", {PIMPR_CAR_TELEPHONE_NUMBER, 0}},
    {{"WORK", nullptr, nullptr}, "work", {PIMPR_BUSINESS_TELEPHONE_NUMBER, PIMPR_BUSINESS2_TELEPHONE_NUMBER}},
    {{"HOME", nullptr, nullptr}, "home", {PIMPR_HOME_TELEPHONE_NUMBER, PIMPR_HOME2_TELEPHONE_NUMBER}},
    {{"ASSISTANTPHONE", "X-ASSISTANT", nullptr}, "assistant", {PIMPR_ASSISTANT_TELEPHONE_NUMBER, 0}},
};
// A number of no kind the store knows takes the first of these that is free: every number field,
// the assistant's last, as the one least likely to be the person's own.
constexpr CEPROPID kAnyNumber[] = {PIMPR_HOME_TELEPHONE_NUMBER,     PIMPR_HOME2_TELEPHONE_NUMBER,
                                   PIMPR_MOBILE_TELEPHONE_NUMBER,   PIMPR_BUSINESS_TELEPHONE_NUMBER,
                                   PIMPR_BUSINESS2_TELEPHONE_NUMBER, PIMPR_CAR_TELEPHONE_NUMBER,
                                   PIMPR_RADIO_TELEPHONE_NUMBER,    PIMPR_PAGER_NUMBER,
                                   PIMPR_ASSISTANT_TELEPHONE_NUMBER};

// The label of the group a line belongs to, without the marks around a known one
// ("_$!<AssistantPhone>!$_"), upper case; empty without one.
std::string LabelOf(const ContentLine& line, const std::map<std::string, std::string>& labels) {
    const auto label = labels.find(Upper(line.group));
    std::string name = label == labels.end() ? std::string() : Upper(label->second);
    if (name.rfind("_$!<", 0) == 0 && name.size() > 8) name = name.substr(4, name.size() - 8);
    return name;
}

// Anniversaries as the address books that write them name them.
constexpr std::string_view kAnniversaries[] = {"ANNIVERSARY", "X-ANNIVERSARY", "X-EVOLUTION-ANNIVERSARY",
                                               "X-MS-ANNIVERSARY", "X-KADDRESSBOOK-X-ANNIVERSARY"};

// Properties about the card rather than the person (its version, maker, identity, how it was shown or
// filed): nothing of the person is lost without them.
constexpr std::string_view kAboutTheCard[] = {
    "VERSION", "PRODID", "REV", "UID", "SOURCE", "NAME", "PROFILE", "MAILER", "CLIENTPIDMAP", "SORT-STRING",
    "X-ABUID", "X-ABLABEL", "X-ABSHOWAS", "X-ABADR", "X-IMAGETYPE", "X-IMAGEHASH", "X-SHARED-PHOTO-DISPLAY-PREF",
    "X-MS-OL-DESIGN", "X-MS-OL-DEFAULT-POSTAL-ADDRESS", "X-MOZILLA-HTML", "X-EVOLUTION-FILE-AS"};

bool OneOf(const std::string& name, const auto& list) {
    return std::find(std::begin(list), std::end(list), name) != std::end(list);
}

// Puts the text in the first free field of several of a kind; true when it is there, also when it was
// already (a number given twice is kept once), false when they are all taken.
bool PutInFreeField(ItemData& item, std::span<const CEPROPID> fields, const std::u16string& text) {
    if (std::any_of(fields.begin(), fields.end(), [&](CEPROPID f) { return item.Text(f) == text; })) return true;
    const auto free = std::find_if(fields.begin(), fields.end(), [&](CEPROPID f) { return item.Text(f).empty(); });
    if (free == fields.end()) return false;
    item.SetText(*free, text);
    return true;
}

void SetText(ItemData& item, CEPROPID id, const std::string& utf8) { item.SetText(id, platform::FromUtf8(utf8)); }

// Nothing but separators: an address or name with all its parts empty, as many programs write them.
bool Blank(const std::string& value) { return value.find_first_not_of(" \t;,") == std::string::npos; }

// A birthday or anniversary: its date, whatever time and offset follow (vCard 4's "20090808T1430-0500").
std::optional<DATE> CardDate(const std::string& value) {
    return ParseIcalDate(value.substr(0, value.find_first_of("Tt")));
}

// A picture given as a link ("http://...", VALUE=uri), not as its bytes.
bool IsLink(const ContentLine& line) {
    if (const auto it = line.params.find("VALUE"); it != line.params.end()) {
        const std::string value = Upper(it->second);
        if (value == "URI" || value == "URL") return true;
    }
    // Base64 has no colon: one before the data is a scheme.
    return line.value.find(':') != std::string::npos && line.value.rfind("data:", 0) != 0;
}

// What a card says as it is read, for what is decided at its end.
struct Card {
    ItemData item = platform::pim::NewItem(ItemKind::Contact);
    bool named = false;         // N gave a name
    bool organisation = false;  // KIND:org or X-ABShowAs:COMPANY: the card is a company's
    std::string formatted;      // FN
    std::string company;        // ORG's first part
    std::string email, phone;   // the first of each, to file a card without a name under
    int phoneLine = 0;
    // Numbers of no kind the store knows, placed once the typed ones have their fields.
    std::vector<std::pair<const ContentLine*, std::string>> untyped;
    std::map<std::string, std::string> labels;  // X-ABLabel of each group ("item1")
};

// Reads the cards of a file. A card the store cannot keep (cut short, wrongly ended, with nothing to
// file it under) is skipped and so is a property it cannot read or has no field for; each is named
// with its line in the left-out list, and the other cards are kept.
class CardReader {
public:
    CardReader(const std::vector<ContentLine>& lines, std::vector<ImportError>* leftOut)
        : lines_(lines), leftOut_(leftOut) {}

    std::optional<Items> Read(ImportError& error) {
        Items items;
        std::optional<ImportError> stray;
        bool anyCard = false;
        for (i_ = 0; i_ < lines_.size(); ++i_) {
            const ContentLine& line = lines_[i_];
            if (line.name == "BEGIN" && Upper(line.value) == "VCARD") {
                anyCard = true;
                if (auto item = ReadCard()) items.push_back(std::move(*item));
            } else {
                if (!stray) stray = ImportError{line.number, "expected BEGIN:VCARD"};
                LeaveOut(line.number, line.name + " outside a card; left out");
            }
        }
        // Not a contacts file at all: refused, with its first line.
        if (!anyCard) {
            error = stray ? *stray : ImportError{1, "no cards"};
            return std::nullopt;
        }
        return items;
    }

private:
    void LeaveOut(int line, std::string why) {
        if (leftOut_) leftOut_->push_back({line, std::move(why)});
    }

    std::nullopt_t SkipCard(int line, int begin, const std::string& why) {
        LeaveOut(line, why + "; the card from line " + std::to_string(begin) + " is skipped");
        return std::nullopt;
    }

    std::optional<ItemData> ReadCard() {
        const int begin = lines_[i_].number;
        Card card;
        card.labels = Labels();
        for (++i_; i_ < lines_.size(); ++i_) {
            const ContentLine& line = lines_[i_];
            if (line.name != "BEGIN" && line.name != "END") {
                ReadProperty(line, card);
                continue;
            }
            const std::string what = Upper(line.value);
            if (line.name == "END") {
                if (what != "VCARD") return SkipCard(line.number, begin, "END:" + what + " inside VCARD");
                for (const auto& [number, text] : card.untyped) PlacePhone(*number, text, kAnyNumber, "", card);
                NameFromFormatted(card);
                if (!FileUnder(card))
                    return SkipCard(line.number, begin, "card without a name, organisation, e-mail or phone");
                if (FAILED(platform::pim::PrepareForSave(card.item)))
                    return SkipCard(line.number, begin, "the store cannot keep this card");
                return std::move(card.item);
            }
            if (line.name == "BEGIN" && what == "VCARD") {
                // The next card begins before this one ended: it is read on its own.
                --i_;
                return SkipCard(line.number, begin, "missing END:VCARD");
            }
            if (!SkipBlock()) return SkipCard(line.number, begin, "missing END:" + what);
            LeaveOut(line.number, "BEGIN:" + what + " inside VCARD; left out");
        }
        return SkipCard(begin, begin, "missing END:VCARD");
    }

    // The labels a card gives its groups ("item1.X-ABLabel:_$!<Anniversary>!$_"), wherever in the
    // card they stand.
    std::map<std::string, std::string> Labels() const {
        std::map<std::string, std::string> labels;
        for (std::size_t j = i_ + 1; j < lines_.size(); ++j) {
            const ContentLine& line = lines_[j];
            if ((line.name == "END" || line.name == "BEGIN") && Upper(line.value) == "VCARD") break;
            if (line.name == "X-ABLABEL" && !line.group.empty()) labels[Upper(line.group)] = line.value;
        }
        return labels;
    }

    // Passes over an embedded block (BEGIN ... END, with blocks inside it); false when it never ends
    // or the next card begins first (that card is then read on its own).
    bool SkipBlock() {
        int depth = 1;
        for (++i_; i_ < lines_.size(); ++i_) {
            if (lines_[i_].name == "BEGIN" && Upper(lines_[i_].value) == "VCARD") {
                --i_;
                return false;
            }
            if (lines_[i_].name == "BEGIN") ++depth;
            if (lines_[i_].name == "END" && --depth == 0) return true;
        }
        return false;
    }

    // Without N, FN is the person's name (split as address books split a full name), unless it is
    // the organisation's own name.
    static void NameFromFormatted(Card& card) {
        const std::string formatted = Trimmed(card.formatted);
        if (card.named || formatted.empty()) return;
        const std::string company = Upper(Trimmed(card.company));
        const std::string upper = Upper(formatted);
        const bool companysName =
            !company.empty() && upper.rfind(company, 0) == 0 &&
            (upper.size() == company.size() || upper[company.size()] == ' ' || upper[company.size()] == ',');
        if (card.organisation || companysName) {
            if (card.company.empty()) SetText(card.item, PIMPR_COMPANY_NAME, formatted);
            return;
        }
        const PersonName name = SplitFormattedName(formatted);
        const std::pair<CEPROPID, const std::string*> parts[] = {{PIMPR_TITLE, &name.title},
                                                                 {PIMPR_FIRST_NAME, &name.first},
                                                                 {PIMPR_MIDDLE_NAME, &name.middle},
                                                                 {PIMPR_LAST_NAME, &name.last},
                                                                 {PIMPR_SUFFIX, &name.suffix}};
        for (const auto& [field, text] : parts)
            if (!text->empty()) SetText(card.item, field, *text);
    }

    // A card without a name is filed, as address books do, under its organisation (the store's own
    // default), first e-mail or first phone; false when it has none of them.
    static bool FileUnder(Card& card) {
        ItemData& item = card.item;
        if (!item.Text(PIMPR_FIRST_NAME).empty() || !item.Text(PIMPR_LAST_NAME).empty() ||
            !item.Text(PIMPR_COMPANY_NAME).empty())
            return true;
        for (const std::string* name : {&card.email, &card.phone})
            if (!name->empty()) {
                SetText(item, PIMPR_FILEAS, *name);
                return true;
            }
        return false;
    }

    // A field the store holds once: a second value that differs is named and left out.
    void SetOnce(Card& card, const ContentLine& line, CEPROPID field, const std::string& value) {
        if (value.empty()) return;
        const std::u16string text = platform::FromUtf8(value);
        if (card.item.Has(field) && !card.item.Text(field).empty()) {
            if (card.item.Text(field) != text)
                LeaveOut(line.number, "the store keeps one " + line.name + "; " + value + " left out");
            return;
        }
        card.item.SetText(field, text);
    }

    void ReadProperty(const ContentLine& line, Card& card) {
        if (line.name == "X-ABSHOWAS" && Upper(line.value) == "COMPANY") card.organisation = true;
        if (OneOf(line.name, kAboutTheCard)) return;
        if (line.name == "PHOTO") return ReadPhoto(line, card);
        // What the store has no field for is named, unless there is nothing in it.
        static constexpr std::string_view kKept[] = {"N",    "FN",         "ORG",  "TITLE",    "TEL", "EMAIL",
                                                     "URL", "NOTE", "CATEGORIES", "BDAY", "X-ABDATE", "KIND"};
        if (!OneOf(line.name, kKept) && !OneOf(line.name, kAnniversaries)) {
            if (!Blank(line.value)) LeaveOut(line.number, "the store has no place for " + line.name + "; left out");
            return;
        }
        std::string why;
        const auto text = ReadValueText(line, why);
        if (!text) return LeaveOut(line.number, why + "; " + line.name + " left out");
        if (const std::string note = GuessedCharsetNote(line, *text); !note.empty() && !Blank(text->utf8))
            LeaveOut(line.number, note);
        const std::string& value = text->utf8;
        ItemData& item = card.item;
        if (line.name == "N") {
            static constexpr CEPROPID kParts[] = {PIMPR_LAST_NAME, PIMPR_FIRST_NAME, PIMPR_MIDDLE_NAME, PIMPR_TITLE,
                                                  PIMPR_SUFFIX};
            if (Blank(value)) return;
            if (card.named) return LeaveOut(line.number, "the store keeps one N; " + value + " left out");
            card.named = true;
            // A part of several values ("Richter,James" of the additional names) holds them all.
            const auto parts = SplitStructured(value);
            for (std::size_t p = 0; p < parts.size() && p < std::size(kParts); ++p) {
                std::string words;
                for (const std::string& v : parts[p])
                    if (!v.empty()) words += (words.empty() ? "" : " ") + v;
                SetText(item, kParts[p], words);
            }
        } else if (line.name == "FN") {
            if (card.formatted.empty()) card.formatted = Unescape(value);
        } else if (line.name == "KIND") {
            card.organisation = Upper(value) == "ORG" || Upper(value) == "ORGANIZATION";
        } else if (line.name == "ORG") {
            if (Blank(value)) return;
            const auto parts = SplitEscaped(value, ';');
            if (card.company.empty()) card.company = parts[0];
            SetOnce(card, line, PIMPR_COMPANY_NAME, parts[0]);
            std::string units;
            for (std::size_t p = 1; p < parts.size(); ++p)
                if (!parts[p].empty()) units += (units.empty() ? "" : ", ") + parts[p];
            SetOnce(card, line, PIMPR_DEPARTMENT, units);
        } else if (line.name == "TITLE") {
            SetOnce(card, line, PIMPR_JOB_TITLE, Unescape(value));
        } else if (line.name == "TEL") {
            ReadPhone(line, PhoneNumber(Trimmed(Unescape(value))), card);
        } else if (line.name == "EMAIL") {
            ReadEmail(line, Trimmed(Unescape(value)), card);
        } else if (line.name == "URL") {
            const std::string url = Trimmed(Unescape(value));
            if (!url.empty() && item.Has(PIMPR_WEB_PAGE) && item.Text(PIMPR_WEB_PAGE) != platform::FromUtf8(url))
                return LeaveOut(line.number, "the store keeps one web page; URL " + url + " left out");
            SetText(item, PIMPR_WEB_PAGE, url);
        } else if (line.name == "NOTE") {
            // Notes follow one another in the one body the store has.
            const std::u16string note = DeviceText(Unescape(value));
            if (note.empty()) return;
            const std::u16string body = item.Text(PIMPR_BODY_TEXT);
            item.SetText(PIMPR_BODY_TEXT, body.empty() ? note : body + u"\r\n" + note);
        } else if (line.name == "CATEGORIES") {
            AddCategoriesValue(value, item.categories);
        } else if (line.name == "X-ABDATE") {
            // Other programs label their dates; the store has a place for an anniversary only.
            if (LabelOf(line, card.labels) != "ANNIVERSARY")
                return LeaveOut(line.number, "the store has no place for the date " + value + "; left out");
            ReadDate(line, value, PIMPR_ANNIVERSARY, item);
        } else {
            ReadDate(line, value, line.name == "BDAY" ? PIMPR_BIRTHDAY : PIMPR_ANNIVERSARY, item);
        }
    }

    void ReadDate(const ContentLine& line, const std::string& value, CEPROPID field, ItemData& item) {
        // A day without a year ("--0412") the store cannot hold: the card is kept without it.
        if (value.rfind("--", 0) == 0) return LeaveOut(line.number, line.name + " " + value + " has no year; left out");
        const auto date = CardDate(value);
        if (!date || !DateKept(*date))
            return LeaveOut(line.number, "bad date " + value + "; " + line.name + " left out");
        if (!platform::pim::IsNoDate(item.Date(field))) {
            const std::string what = field == PIMPR_BIRTHDAY ? "birthday" : "anniversary";
            if (item.Date(field) != *date)
                LeaveOut(line.number, "the store keeps one " + what + "; " + line.name + " " + value + " left out");
            return;
        }
        item.SetDate(field, *date);
    }

    // A number goes to the first free field of its kinds (a work mobile: the mobile, then the work
    // numbers); the same number given twice is kept once. A number of no kind waits for the typed
    // ones, which would otherwise find their fields taken.
    void ReadPhone(const ContentLine& line, const std::string& number, Card& card) {
        if (number.empty()) return;
        if (HasType(line, "FAX") && !HasType(line, "VOICE"))
            return LeaveOut(line.number, "the store has no fax numbers; TEL " + number + " left out");
        std::vector<CEPROPID> fields;
        std::string kinds;
        const std::string label = LabelOf(line, card.labels);
        for (const PhoneKind& kind : kPhoneKinds) {
            const auto typed = [&](const char* type) { return type && (HasType(line, type) || label == type); };
            if (std::none_of(std::begin(kind.types), std::end(kind.types), typed)) continue;
            kinds += (kinds.empty() ? "" : " or ") + std::string(kind.name);
            for (const CEPROPID f : kind.fields)
                if (f) fields.push_back(f);
        }
        if (fields.empty()) {
            card.untyped.emplace_back(&line, number);
            return;
        }
        PlacePhone(line, number, fields, kinds, card);
    }

    void PlacePhone(const ContentLine& line, const std::string& number, std::span<const CEPROPID> fields,
                    const std::string& kinds, Card& card) {
        if (!PutInFreeField(card.item, fields, platform::FromUtf8(number)))
            return LeaveOut(line.number, (kinds.empty() ? "no free number field" : "no free " + kinds + " number") +
                                             " in the store; TEL " + number + " left out");
        if (card.phone.empty() || line.number < card.phoneLine) {
            card.phone = number;
            card.phoneLine = line.number;
        }
    }

    void ReadEmail(const ContentLine& line, const std::string& address, Card& card) {
        if (address.empty()) return;
        static const std::vector<CEPROPID> kEmails = {PIMPR_EMAIL1_ADDRESS, PIMPR_EMAIL2_ADDRESS, PIMPR_EMAIL3_ADDRESS};
        if (!PutInFreeField(card.item, kEmails, platform::FromUtf8(address)))
            return LeaveOut(line.number, "the store keeps three e-mail addresses; EMAIL " + address + " left out");
        if (card.email.empty()) card.email = address;
    }

    void ReadPhoto(const ContentLine& line, Card& card) {
        // The device fetches nothing: a linked picture stays where it is.
        if (IsLink(line)) return LeaveOut(line.number, "PHOTO is a link, not a picture; left out");
        if (card.item.Has(PIMPR_PICTURE)) return LeaveOut(line.number, "the store keeps one picture; PHOTO left out");
        std::string data = line.value;
        if (const std::size_t comma = data.find(','); data.rfind("data:", 0) == 0 && comma != std::string::npos)
            data = data.substr(comma + 1);
        // A cut picture is a damaged one: one larger than a value keeps is left out whole.
        if (line.cut)
            return LeaveOut(line.number, "PHOTO is longer than the " + std::to_string(kLongestPictureText) +
                                             " bytes of text a picture may take; left out");
        const auto bytes = DecodeBase64(data);
        if (!bytes) return LeaveOut(line.number, "picture is not base64; PHOTO left out");
        if (bytes->size() > kLongestValue)
            return LeaveOut(line.number, "the picture is larger than the " + std::to_string(kLongestValue) +
                                             " bytes a value keeps; PHOTO left out");
        card.item.props[PIMPR_PICTURE] = std::vector<BYTE>(bytes->begin(), bytes->end());
    }

    const std::vector<ContentLine>& lines_;
    std::size_t i_ = 0;
    std::vector<ImportError>* leftOut_;
};

}  // namespace

std::optional<Items> ReadCards(const std::string& text, ImportError& error, std::vector<ImportError>* leftOut) {
    std::istringstream in(text);
    return ReadCards(in, error, leftOut);
}

std::optional<Items> ReadCards(std::istream& in, ImportError& error, std::vector<ImportError>* leftOut) {
    const std::size_t before = leftOut ? leftOut->size() : 0;
    const auto lines = ReadContentLines(in, error, leftOut);
    if (!lines) return std::nullopt;
    auto items = CardReader(*lines, leftOut).Read(error);
    // Numbers placed at a card's end are named in the order of the file.
    if (leftOut)
        std::stable_sort(leftOut->begin() + static_cast<std::ptrdiff_t>(before), leftOut->end(),
                         [](const ImportError& a, const ImportError& b) { return a.line < b.line; });
    return items;
}

}  // namespace devicectl
