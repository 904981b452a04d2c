// Values: each type read back as written, the size rules of the reading calls, letter case of names,
// deleting, enumeration, and writes that fail on demand.
#include <sqlite3.h>

#include <cstring>
#include <filesystem>

#include "platform/device.h"
#include "platform/text.h"
#include "registry_fixture.h"

namespace {

using namespace registry_test;

// Each case is written once and then read back three ways: a size query with no buffer, a read
// into a buffer of exactly the right size, and a read into a buffer one byte short.
TEST_F(RegistryTest, EveryTypeReadsBackAsWrittenWithTheSizeRules) {
    const DWORD number = 0x12345678;
    std::vector<BYTE> big(10000);
    // Casting i * 7 to BYTE keeps it modulo 256, so the pattern repeats without a period that
    // matches the buffer. For example, i = 40 gives 280, stored as 24, so a shifted or truncated
    // copy would not compare equal.
    for (std::size_t i = 0; i < big.size(); ++i) big[i] = static_cast<BYTE>(i * 7);
    // The explicit count of 8 keeps the embedded nulls; a constructor taking only the pointer
    // would stop at the first null and give just "one".
    const std::u16string multi(u"one\0two\0", 8);  // TextBytes adds the final terminator
    const struct Case {
        const char16_t* name;
        DWORD type;
        std::vector<BYTE> data;
    } cases[] = {
        {u"Number", REG_DWORD, std::vector<BYTE>(reinterpret_cast<const BYTE*>(&number),
                                                 reinterpret_cast<const BYTE*>(&number) + 4)},
        {u"Text", REG_SZ, TextBytes(u"\"\\Program Files\\Quorvia\\Quorvia.exe\" /TASKS")},
        {u"Empty text", REG_SZ, TextBytes(u"")},
        {u"Expand", REG_EXPAND_SZ, TextBytes(u"%windir%\\x")},
        {u"Multi", REG_MULTI_SZ, TextBytes(multi)},
        {u"Binary with zeros", REG_BINARY, Bytes(std::string("\0\1\0\2", 4))},
        {u"Large", REG_BINARY, big},
        {u"Nothing", REG_NONE, {}},
        // Stored as given even when the type and the size disagree.
        {u"Odd dword", REG_DWORD, Bytes("abcdef")},
    };
    Key key;
    ASSERT_EQ(Create(HKEY_CURRENT_USER, u"Types", key), ERROR_SUCCESS);
    for (const Case& c : cases) ASSERT_EQ(SetBytes(key.Get(), c.name, c.type, c.data), ERROR_SUCCESS);

    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.name, c.name + std::char_traits<char16_t>::length(c.name)));
        // The largest case is 10000 bytes, so the cast to DWORD cannot lose anything.
        const auto size = static_cast<DWORD>(c.data.size());
        // A null buffer asks the size.
        DWORD type = 99, asked = 0;
        // type starts at 99, a value no case uses, so a call that left type untouched would fail
        // the check.
        ASSERT_EQ(RegQueryValueExW(key.Get(), c.name, nullptr, &type, nullptr, &asked), ERROR_SUCCESS);
        EXPECT_EQ(type, c.type);
        EXPECT_EQ(asked, size);
        // An exact buffer gets the bytes.
        std::vector<BYTE> buffer(size + 4, 0xCD);
        // On input got is the buffer's capacity; on output it is the number of bytes written.
        DWORD got = size;
        ASSERT_EQ(RegQueryValueExW(key.Get(), c.name, nullptr, nullptr, buffer.data(), &got), ERROR_SUCCESS);
        EXPECT_EQ(got, size);
        EXPECT_EQ(std::vector<BYTE>(buffer.begin(), buffer.begin() + size), c.data);
        // The four extra bytes filled with 0xCD act as a guard, so any write past the value's size
        // shows up here.
        EXPECT_EQ(buffer[size], 0xCD) << "wrote past the size";
        // One byte short: nothing is written and the size needed comes back.
        if (size == 0) continue;
        // The buffer is filled again so that a partial write during the short read could be told
        // apart from the bytes of the previous read.
        std::fill(buffer.begin(), buffer.end(), 0xCD);
        // This cannot wrap below zero, because zero-sized cases skip past here.
        DWORD shortSize = size - 1;
        type = 99;
        EXPECT_EQ(RegQueryValueExW(key.Get(), c.name, nullptr, &type, buffer.data(), &shortSize), ERROR_MORE_DATA);
        EXPECT_EQ(shortSize, size);
        EXPECT_EQ(type, c.type);
        // The whole buffer, guard bytes included, must still hold 0xCD, which proves that not even
        // a prefix of the data was copied.
        EXPECT_EQ(buffer, std::vector<BYTE>(size + 4, 0xCD));
    }
}

TEST_F(RegistryTest, ReadingANumberIntoFourBytesFailsForLongerValues) {
    // The settings store reads every number this way and keeps its default when the call fails.
    Key key;
    ASSERT_EQ(Create(HKEY_CURRENT_USER, u"Settings", key), ERROR_SUCCESS);
    // The number is stored as text, and with its terminator the text needs more than the four
    // bytes a DWORD offers.
    ASSERT_EQ(SetBytes(key.Get(), u"FONTSIZE", REG_SZ, TextBytes(u"18")), ERROR_SUCCESS);
    DWORD value = 14;
    DWORD size = sizeof value;
    EXPECT_EQ(RegQueryValueExW(key.Get(), u"FONTSIZE", nullptr, nullptr, reinterpret_cast<BYTE*>(&value), &size),
              ERROR_MORE_DATA);
    // The output variable still holds 14, so a caller that ignores the status keeps its earlier
    // value.
    EXPECT_EQ(value, 14u);
    // For a value that is absent, ReadDword gives back the default it was passed, here 5.
    EXPECT_EQ(ReadDword(key.Get(), u"ABSENT", 5), 5u);
}

TEST_F(RegistryTest, QueryArgumentRules) {
    Key key;
    ASSERT_EQ(Create(HKEY_CURRENT_USER, u"Rules", key), ERROR_SUCCESS);
    ASSERT_EQ(SetDword(key.Get(), u"n", 3), ERROR_SUCCESS);
    BYTE buffer[4];
    DWORD type = 0, size = 4;
    // A data buffer with no size pointer is refused, because the call would not know how much it
    // may write.
    EXPECT_EQ(RegQueryValueExW(key.Get(), u"n", nullptr, nullptr, buffer, nullptr), ERROR_INVALID_PARAMETER);
    // Asking only for the type, with neither a buffer nor a size, is allowed.
    EXPECT_EQ(RegQueryValueExW(key.Get(), u"n", nullptr, &type, nullptr, nullptr), ERROR_SUCCESS);
    EXPECT_EQ(type, static_cast<DWORD>(REG_DWORD));
    // A name that has no value reports ERROR_FILE_NOT_FOUND, not ERROR_MORE_DATA or any success.
    EXPECT_EQ(RegQueryValueExW(key.Get(), u"missing", nullptr, &type, buffer, &size), ERROR_FILE_NOT_FOUND);
    // Null data with a nonzero size is refused. The read that follows shows that the stored 3 was
    // not touched.
    EXPECT_EQ(RegSetValueExW(key.Get(), u"n", 0, REG_BINARY, nullptr, 4), ERROR_INVALID_PARAMETER);
    EXPECT_EQ(ReadDword(key.Get(), u"n", 0), 3u);
    // Value names are limited to 255 UTF-16 units: 256 is refused and 255 is accepted.
    EXPECT_EQ(SetDword(key.Get(), std::u16string(256, u'v').c_str(), 1), ERROR_INVALID_PARAMETER);
    EXPECT_EQ(SetDword(key.Get(), std::u16string(255, u'v').c_str(), 1), ERROR_SUCCESS);
}

TEST_F(RegistryTest, ValueNamesIgnoreCaseAndKeepTheirFirstSpelling) {
    Key key;
    ASSERT_EQ(Create(HKEY_CURRENT_USER, u"Settings", key), ERROR_SUCCESS);
    ASSERT_EQ(SetDword(key.Get(), u"ABCTBDown", 1), ERROR_SUCCESS);
    EXPECT_EQ(ReadDword(key.Get(), u"ABCTBDOWN", 0), 1u);
    // This write matches the existing name regardless of case, so it overwrites that value instead
    // of adding another one.
    ASSERT_EQ(SetDword(key.Get(), u"abctbdown", 2), ERROR_SUCCESS);
    ASSERT_EQ(SetDword(key.Get(), u"Größe", 3), ERROR_SUCCESS);
    // Case folding goes one UTF-16 unit at a time. The single unit ß never matches the two units
    // SS, while ö matches Ö.
    EXPECT_EQ(ReadDword(key.Get(), u"GRÖSSE", 0), 0u) << "one unit folds to one unit only";
    EXPECT_EQ(ReadDword(key.Get(), u"GRÖßE", 0), 3u);

    WCHAR name[32];
    DWORD chars = 32, values = 0;
    // Value names hold only the two distinct values, and index 0 is the one written first.
    ASSERT_EQ(RegEnumValueW(key.Get(), 0, name, &chars, nullptr, nullptr, nullptr, nullptr), ERROR_SUCCESS);
    // On return chars is the name's length without the terminator, so it gives the exact string.
    EXPECT_EQ(std::u16string(name, chars), u"ABCTBDown");
    ASSERT_EQ(RegQueryInfoKeyW(key.Get(), nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, &values, nullptr,
                               nullptr, nullptr, nullptr),
              ERROR_SUCCESS);
    // There are two values: the three spellings of ABCTBDown count as one, plus Größe.
    EXPECT_EQ(values, 2u);
    // The value holds the data of the lowercase write, 2, under the spelling it was first given.
    EXPECT_EQ(ReadDword(key.Get(), u"ABCTBDown", 0), 2u);
}

TEST_F(RegistryTest, UnnamedValueIsTheNullAndTheEmptyName) {
    Key key;
    // A key that has just been created has no default value at all, not even an empty one.
    ASSERT_EQ(Create(HKEY_CLASSES_ROOT, u"zqtheme", key), ERROR_SUCCESS);
    EXPECT_EQ(ReadValue(key.Get(), nullptr).status, ERROR_FILE_NOT_FOUND) << "no default value of its own";
    // Writing under the empty name sets the key's default value, which the null name then reads.
    ASSERT_EQ(SetBytes(key.Get(), u"", REG_SZ, TextBytes(u"ZQThemeFile")), ERROR_SUCCESS);
    EXPECT_EQ(ReadValue(key.Get(), nullptr).data, TextBytes(u"ZQThemeFile"));
    // Deleting through the null name and then reading through the empty name shows that both names
    // refer to the same value.
    EXPECT_EQ(RegDeleteValueW(key.Get(), nullptr), ERROR_SUCCESS);
    EXPECT_EQ(ReadValue(key.Get(), u"").status, ERROR_FILE_NOT_FOUND);
}

TEST_F(RegistryTest, DeleteValueRemovesOnlyThatValue) {
    Key key;
    ASSERT_EQ(Create(HKEY_CURRENT_USER, u"Settings", key), ERROR_SUCCESS);
    ASSERT_EQ(SetDword(key.Get(), u"SEARCH1", 1), ERROR_SUCCESS);
    ASSERT_EQ(SetDword(key.Get(), u"SEARCH2", 2), ERROR_SUCCESS);
    // Deletion matches the name regardless of case, as reads and writes do.
    EXPECT_EQ(RegDeleteValueW(key.Get(), u"search1"), ERROR_SUCCESS);
    EXPECT_EQ(ReadValue(key.Get(), u"SEARCH1").status, ERROR_FILE_NOT_FOUND);
    EXPECT_EQ(ReadDword(key.Get(), u"SEARCH2", 0), 2u);
    // Deleting a value that is already gone reports ERROR_FILE_NOT_FOUND.
    EXPECT_EQ(RegDeleteValueW(key.Get(), u"SEARCH1"), ERROR_FILE_NOT_FOUND);
}

TEST_F(RegistryTest, ValuesEnumerateInTheOrderFirstWritten) {
    Key key;
    ASSERT_EQ(Create(HKEY_CURRENT_USER, u"Order", key), ERROR_SUCCESS);
    for (const char16_t* name : {u"VIEW_MONTH", u"VIEW_WEEK", u"VIEW_BARWEEK", u"VIEW_DATES"})
        ASSERT_EQ(SetDword(key.Get(), name, 1), ERROR_SUCCESS);
    ASSERT_EQ(SetDword(key.Get(), u"VIEW_MONTH", 0), ERROR_SUCCESS);  // rewriting keeps its place
    // Deleting a value drops its place in the order, and the values after it move down one index.
    ASSERT_EQ(RegDeleteValueW(key.Get(), u"VIEW_WEEK"), ERROR_SUCCESS);

    std::vector<std::u16string> names;
    std::vector<DWORD> numbers;
    // The loop ends only on ERROR_NO_MORE_ITEMS, so the indices from 0 must be contiguous.
    for (DWORD i = 0;; ++i) {
        WCHAR name[32];
        // chars and size are reset on every pass, because each call overwrites them with the
        // lengths it returned.
        DWORD chars = 32, type = 0, number = 0, size = sizeof number;
        const LONG status =
            RegEnumValueW(key.Get(), i, name, &chars, nullptr, &type, reinterpret_cast<BYTE*>(&number), &size);
        if (status == ERROR_NO_MORE_ITEMS) break;
        ASSERT_EQ(status, ERROR_SUCCESS);
        EXPECT_EQ(type, static_cast<DWORD>(REG_DWORD));
        names.emplace_back(name, chars);
        numbers.push_back(number);
    }
    EXPECT_EQ(names, (std::vector<std::u16string>{u"VIEW_MONTH", u"VIEW_BARWEEK", u"VIEW_DATES"}));
    EXPECT_EQ(numbers, (std::vector<DWORD>{0, 1, 1}));

    // Small buffers: the name's characters with its terminator, the data's bytes.
    WCHAR name[32];
    // VIEW_MONTH has 10 characters, so a buffer of 10 leaves no room for the terminator, and the
    // reply asks for 11.
    DWORD chars = 10, size = 2;
    BYTE data[4];
    EXPECT_EQ(RegEnumValueW(key.Get(), 0, name, &chars, nullptr, nullptr, nullptr, nullptr), ERROR_MORE_DATA);
    EXPECT_EQ(chars, 11u);
    chars = 32;
    // Now the name fits, but the four-byte DWORD does not fit in two bytes, so size comes back as
    // 4.
    EXPECT_EQ(RegEnumValueW(key.Get(), 0, name, &chars, nullptr, nullptr, data, &size), ERROR_MORE_DATA);
    EXPECT_EQ(size, 4u);
}

// An enumeration from index 0 reads the key once: a listing is one picture of the key, whatever
// another program changes meanwhile, while a change of this process's own is seen at once.
TEST_F(RegistryTest, AnEnumerationIsOneReadOfTheKey) {
    Key key;
    ASSERT_EQ(Create(HKEY_CURRENT_USER, u"Listed", key), ERROR_SUCCESS);
    for (const char16_t* name : {u"A", u"B", u"C"}) ASSERT_EQ(SetDword(key.Get(), name, 1), ERROR_SUCCESS);
    // Failures come back as the status number in parentheses, so names and errors compare as one
    // kind of string.
    const auto nameAt = [&](DWORD index) {
        WCHAR name[32];
        DWORD chars = 32;
        const LONG status = RegEnumValueW(key.Get(), index, name, &chars, nullptr, nullptr, nullptr, nullptr);
        return status == ERROR_SUCCESS ? std::u16string(name, chars) : u"(" + platform::FromUtf8(std::to_string(status)) + u")";
    };
    // This opens the store's SQLite file in the device root directly and deletes every row of vals
    // with that name, bypassing this process's registry calls.
    const auto otherProgramDeletes = [](const char* name) {
        sqlite3* db = nullptr;
        ASSERT_EQ(sqlite3_open((platform::DeviceRoot() / "registry.db").c_str(), &db), SQLITE_OK);
        const std::string sql = std::string("DELETE FROM vals WHERE name = '") + name + "'";
        EXPECT_EQ(sqlite3_exec(db, sql.c_str(), nullptr, nullptr, nullptr), SQLITE_OK);
        sqlite3_close(db);
    };

    // Index 0 starts a new listing, which takes its picture of the key while A, B and C are all
    // present.
    EXPECT_EQ(nameAt(0), u"A");
    otherProgramDeletes("A");
    EXPECT_EQ(nameAt(1), u"B");  // read one at a time, the second value would now be C
    EXPECT_EQ(nameAt(2), u"C");
    EXPECT_EQ(nameAt(3), u"(259)");  // ERROR_NO_MORE_ITEMS

    EXPECT_EQ(nameAt(0), u"B");  // a new enumeration reads the key anew
    // A deletion made by this process is seen at once, even by an enumeration already under way.
    ASSERT_EQ(RegDeleteValueW(key.Get(), u"B"), ERROR_SUCCESS);
    EXPECT_EQ(nameAt(0), u"C");
    EXPECT_EQ(nameAt(1), u"(259)");

    // This process's own changes in the middle of an enumeration, through another handle: the next
    // index reads the key as it is now.
    ASSERT_EQ(SetDword(key.Get(), u"D", 1), ERROR_SUCCESS);
    // A fresh listing from index 0 shows C and D.
    EXPECT_EQ(nameAt(0), u"C");
    Key other;
    ASSERT_EQ(Open(HKEY_CURRENT_USER, u"Listed", other), ERROR_SUCCESS);
    // The delete and the write go through a second handle on the same key, which leaves the key
    // holding C and E.
    ASSERT_EQ(RegDeleteValueW(other.Get(), u"D"), ERROR_SUCCESS);
    ASSERT_EQ(SetDword(other.Get(), u"E", 1), ERROR_SUCCESS);
    // Index 1 reflects the second handle's changes, so the next value after C is E, not D.
    EXPECT_EQ(nameAt(1), u"E");
    EXPECT_EQ(nameAt(2), u"(259)");
}

// The program sets many values to what they already hold at every start: such a write leaves the
// store's files alone, while a new type or new data is written as before.
TEST_F(RegistryTest, AValueSetToWhatItHoldsWritesNothing) {
    Key key;
    ASSERT_EQ(Create(HKEY_CURRENT_USER, u"Settings", key), ERROR_SUCCESS);
    ASSERT_EQ(SetDword(key.Get(), u"STARTON30", 10), ERROR_SUCCESS);
    // This is SQLite's write-ahead log next to the store. Any committed write makes it grow, so
    // its size shows whether a write reached the files.
    const std::filesystem::path wal = platform::DeviceRoot() / "registry.db-wal";
    // A log that does not exist yet counts as size 0.
    const auto walSize = [&wal] { return std::filesystem::exists(wal) ? std::filesystem::file_size(wal) : 0; };
    const auto before = walSize();
    // The same number under another spelling of the name is also treated as unchanged and writes
    // nothing.
    ASSERT_EQ(SetDword(key.Get(), u"starton30", 10), ERROR_SUCCESS);
    ASSERT_EQ(SetDword(key.Get(), u"STARTON30", 10), ERROR_SUCCESS);
    EXPECT_EQ(walSize(), before);

    const DWORD ten = 10;
    const std::vector<BYTE> sameBytes(reinterpret_cast<const BYTE*>(&ten), reinterpret_cast<const BYTE*>(&ten) + 4);
    // The four bytes are the same, but the type changes from REG_DWORD to REG_BINARY, which alone
    // is enough for a real write.
    ASSERT_EQ(SetBytes(key.Get(), u"STARTON30", REG_BINARY, sameBytes), ERROR_SUCCESS);
    EXPECT_EQ(ReadValue(key.Get(), u"STARTON30").type, static_cast<DWORD>(REG_BINARY));
    ASSERT_EQ(SetDword(key.Get(), u"STARTON30", 1), ERROR_SUCCESS);
    EXPECT_EQ(ReadDword(key.Get(), u"STARTON30", 0), 1u);
    // The type change and the new number were both written, so the log is now larger than it was
    // before.
    EXPECT_GT(walSize(), before);
}

TEST_F(RegistryTest, TheChosenWriteFailsAndTheWritesBeforeItAreKept) {
    Key key;
    ASSERT_EQ(Create(HKEY_CURRENT_USER, u"\\Software\\Hollyfen\\Quorvia\\Settings", key), ERROR_SUCCESS);
    ASSERT_EQ(SetDword(key.Get(), u"CLIST", 1), ERROR_SUCCESS);

    // With 2, the next two writes go through and the third fails.
    platform::testing::FailRegistryWriteAfter(2);
    // Opening an existing key is no write.
    Key reopened;
    // Create on a key that already exists only opens it, so it does not use up a write from the
    // count.
    ASSERT_EQ(Create(HKEY_CURRENT_USER, u"\\Software\\Hollyfen\\Quorvia\\Settings", reopened), ERROR_SUCCESS);
    EXPECT_EQ(SetDword(key.Get(), u"FIRSTTIME", 1), ERROR_SUCCESS);
    EXPECT_EQ(SetDword(key.Get(), u"INITLOCTEXT", 1), ERROR_SUCCESS);
    // This is the third write, so it fails with ERROR_CANTWRITE.
    EXPECT_EQ(SetDword(key.Get(), u"CLIST", 0), ERROR_CANTWRITE);
    // After the one failure the fault is spent, and writes succeed again.
    EXPECT_EQ(SetDword(key.Get(), u"STARTCOLL", 1), ERROR_SUCCESS) << "only the one write fails";

    EXPECT_EQ(ReadDword(key.Get(), u"FIRSTTIME", 0), 1u);
    EXPECT_EQ(ReadDword(key.Get(), u"INITLOCTEXT", 0), 1u);
    // The default of 9 differs from both 0 and 1, so a value lost by the failed write would show.
    EXPECT_EQ(ReadDword(key.Get(), u"CLIST", 9), 1u) << "the failed write left the old value";
    EXPECT_EQ(ReadDword(key.Get(), u"STARTCOLL", 0), 1u);
}

TEST_F(RegistryTest, EveryKindOfWriteCanBeMadeToFail) {
    Key key;
    ASSERT_EQ(Create(HKEY_CURRENT_USER, u"Doomed", key), ERROR_SUCCESS);
    ASSERT_EQ(SetDword(key.Get(), u"v", 1), ERROR_SUCCESS);

    // With 0, the very next write fails.
    platform::testing::FailRegistryWriteAfter(0);
    Key created;
    // Creating three levels at once fails as a whole, and the handle is left null.
    EXPECT_EQ(Create(HKEY_CURRENT_USER, u"New\\Deep\\Path", created), ERROR_CANTWRITE);
    EXPECT_EQ(created.Get(), nullptr);
    Key probe;
    // Even the first level of the path is absent, so the failed create left nothing behind.
    EXPECT_EQ(Open(HKEY_CURRENT_USER, u"New", probe), ERROR_FILE_NOT_FOUND) << "no part of the path was made";

    platform::testing::FailRegistryWriteAfter(0);
    // Deleting a value counts as a write and can be made to fail.
    EXPECT_EQ(RegDeleteValueW(key.Get(), u"v"), ERROR_CANTWRITE);
    EXPECT_EQ(ReadDword(key.Get(), u"v", 0), 1u);

    platform::testing::FailRegistryWriteAfter(0);
    // Deleting a key counts as a write too. Afterwards the value is still readable through the
    // handle opened earlier.
    EXPECT_EQ(RegDeleteKeyW(HKEY_CURRENT_USER, u"Doomed"), ERROR_CANTWRITE);
    EXPECT_EQ(ReadDword(key.Get(), u"v", 0), 1u);

    platform::testing::FailRegistryWriteAfter(0);
    // Resetting drops a failure that is armed but has not yet happened, so the next write
    // succeeds.
    platform::testing::ResetRegistryFaults();
    EXPECT_EQ(SetDword(key.Get(), u"v", 2), ERROR_SUCCESS);
}

}  // namespace
