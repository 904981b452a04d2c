// Texts and category lists that records hold by value but share when they are the same: the
// occurrences of a series read into a month hold one copy of its subject and categories, not one
// each (a month of thousands of weekly series holds over a hundred thousand records). A copy shares;
// an assignment or a change gives the record a value of its own, and the records that shared the
// old one keep it. The count of sharers is atomic: records are copied on the load thread too.
#pragma once

#include <atomic>
#include <cstddef>
#include <memory>
#include <string>
#include <string_view>
#include <utility>

#include "core/record_array.h"

using StrArray = RecordArray<std::u16string>;

// A value of T that copies share; empty and the default T hold nothing. One pointer wide: a month's
// records hold four each. The block lives while a copy holds it; the last to let go frees it.
template <class T>
class SharedValue {
public:
    SharedValue() = default;
    explicit SharedValue(T value) { Set(std::move(value)); }
    SharedValue(const SharedValue& other) noexcept : block_(other.block_) { Hold(); }
    SharedValue(SharedValue&& other) noexcept : block_(std::exchange(other.block_, nullptr)) {}
    SharedValue& operator=(const SharedValue& other) noexcept {
        if (block_ != other.block_) {
            LetGo();
            block_ = other.block_;
            Hold();
        }
        return *this;
    }
    SharedValue& operator=(SharedValue&& other) noexcept {
        if (this != &other) {
            LetGo();
            block_ = std::exchange(other.block_, nullptr);
        }
        return *this;
    }
    ~SharedValue() { LetGo(); }

    const T& Get() const { return block_ ? block_->value : Default(); }
    void Set(T value) {
        LetGo();
        if (!IsDefault(value)) block_ = std::make_unique<Block>(std::move(value)).release();
    }
    void Reset() { LetGo(); }
    // Whether the two hold the very same value (not merely an equal one).
    bool SameAs(const SharedValue& other) const { return block_ == other.block_; }

private:
    struct Block {
        explicit Block(T given) : value(std::move(given)) {}
        std::atomic<std::size_t> holders{1};
        const T value;
    };

    void Hold() {
        if (block_) block_->holders.fetch_add(1, std::memory_order_relaxed);
    }
    void LetGo() {
        Block* const block = std::exchange(block_, nullptr);
        if (!block || block->holders.fetch_sub(1, std::memory_order_acq_rel) != 1) return;
        const std::unique_ptr<Block> last(block);  // the last holder frees it
    }
    static const T& Default() {
        static const T empty{};
        return empty;
    }
    static bool IsDefault(const T& value) {
        if constexpr (requires { value.empty(); }) return value.empty();
        else return value.IsEmpty();
    }

    Block* block_ = nullptr;
};

// A text held as a record's field: read as a std::u16string, assigned from one.
class SharedText {
public:
    SharedText() = default;
    SharedText(std::u16string text) : text_(std::move(text)) {}
    SharedText(std::u16string_view text) : text_(std::u16string(text)) {}
    SharedText(const char16_t* text) : text_(std::u16string(text ? text : u"")) {}
    SharedText& operator=(std::u16string text) {
        text_.Set(std::move(text));
        return *this;
    }
    SharedText& operator=(std::u16string_view text) { return *this = std::u16string(text); }
    SharedText& operator=(const char16_t* text) { return *this = std::u16string(text ? text : u""); }

    const std::u16string& str() const { return text_.Get(); }
    operator const std::u16string&() const { return text_.Get(); }
    operator std::u16string_view() const { return text_.Get(); }
    const char16_t* c_str() const { return str().c_str(); }
    const char16_t* data() const { return str().data(); }
    std::size_t size() const { return str().size(); }
    std::size_t length() const { return str().size(); }
    bool empty() const { return str().empty(); }
    char16_t operator[](std::size_t at) const { return str()[at]; }
    std::u16string::const_iterator begin() const { return str().begin(); }
    std::u16string::const_iterator end() const { return str().end(); }
    std::size_t find(std::u16string_view text, std::size_t from = 0) const { return str().find(text, from); }
    std::u16string substr(std::size_t from, std::size_t count = std::u16string::npos) const {
        return str().substr(from, count);
    }
    void clear() { text_.Reset(); }

    // Takes `text`, sharing `other`'s when it is the same text: the occurrences of one series.
    void AssignSharing(std::u16string_view text, const SharedText& other) {
        if (std::u16string_view(other.str()) == text) *this = other;
        else *this = text;
    }

    friend bool operator==(const SharedText& a, const SharedText& b) { return a.str() == b.str(); }
    friend bool operator==(const SharedText& a, std::u16string_view b) { return std::u16string_view(a.str()) == b; }
    friend bool operator==(const SharedText& a, const std::u16string& b) { return a.str() == b; }
    friend bool operator==(const SharedText& a, const char16_t* b) { return std::u16string_view(a.str()) == b; }
    friend std::u16string operator+(const SharedText& a, std::u16string_view b) {
        return a.str() + std::u16string(b);
    }
    friend std::u16string operator+(std::u16string_view a, const SharedText& b) {
        return std::u16string(a) + b.str();
    }

private:
    SharedValue<std::u16string> text_;
};

// A list of category names held as a record's field: read as a StrArray, changed by whole lists.
class SharedStrings {
public:
    SharedStrings() = default;
    SharedStrings(StrArray strings) : strings_(std::move(strings)) {}
    SharedStrings& operator=(StrArray strings) {
        strings_.Set(std::move(strings));
        return *this;
    }

    const StrArray& List() const { return strings_.Get(); }
    operator const StrArray&() const { return strings_.Get(); }
    int Size() const { return List().Size(); }
    bool IsEmpty() const { return List().IsEmpty(); }
    const std::u16string& operator[](int index) const { return List()[index]; }
    const std::u16string* begin() const { return List().begin(); }
    const std::u16string* end() const { return List().end(); }
    void RemoveAll() { strings_.Reset(); }
    // A copy of the list with the name after the others.
    void Append(std::u16string name) {
        StrArray strings = List();
        strings.Append(std::move(name));
        *this = std::move(strings);
    }
    bool SameAs(const SharedStrings& other) const { return strings_.SameAs(other.strings_); }
    // Shares `other`'s list when it holds the same names.
    void ShareIfSame(const SharedStrings& other) {
        if (SameAs(other) || Size() != other.Size()) return;
        for (int i = 0; i < Size(); ++i)
            if ((*this)[i] != other[i]) return;
        *this = other;
    }

private:
    SharedValue<StrArray> strings_;
};
