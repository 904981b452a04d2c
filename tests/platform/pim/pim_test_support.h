// Helpers of the PIM store tests: a logged-on application on a fresh device, dates, and items.
#pragma once

#include <gtest/gtest.h>
#include <sqlite3.h>
#include <sys/wait.h>

#include <cstddef>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "platform/device.h"
#include "platform/files.h"
#include "platform/poom.h"
#include "platform/testing.h"
#include "platform/testing_pim.h"

namespace pimtest {

// The store's page size: the unit a damaged page of it is made in.
inline constexpr std::size_t kPage = 4096;

// `word` followed by the number `i`.
inline std::u16string Numbered(const char16_t* word, int i) {
    std::u16string s = word;
    for (const char c : std::to_string(i)) s += static_cast<char16_t>(c);
    return s;
}

// An OLE date by the civil calendar.
inline DATE Ole(int y, int mo, int d, int h = 0, int mi = 0) {
    auto days = [](int yy, int mm, int dd) {
        const int a = (14 - mm) / 12;
        const int y2 = yy + 4800 - a;
        const int m2 = mm + 12 * a - 3;
        return dd + (153 * m2 + 2) / 5 + 365 * y2 + y2 / 4 - y2 / 100 + y2 / 400 - 32045;
    };
    return days(y, mo, d) - days(1899, 12, 30) + (h * 60 + mi) / 1440.0;
}

template <class T>
struct Releaser {
    void operator()(T* p) const {
        if (p) p->Release();
    }
};
template <class T>
using Ref = std::unique_ptr<T, Releaser<T>>;

inline std::u16string Take(BSTR b) {
    std::u16string s = b ? std::u16string(b, SysStringLen(b)) : std::u16string();
    SysFreeString(b);
    return s;
}

// Runs SQL on the device's store file as another program would.
inline void RunOnStoreFile(const char* sql) {
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open((platform::DeviceRoot() / "pim.vol").string().c_str(), &db), SQLITE_OK);
    EXPECT_EQ(sqlite3_exec(db, sql, nullptr, nullptr, nullptr), SQLITE_OK) << sqlite3_errmsg(db);
    sqlite3_close(db);
}

// A device of its own, COM started and the application logged on.
class PimTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(SUCCEEDED(CoInitializeEx(nullptr, COINIT_MULTITHREADED)));
        ASSERT_NO_FATAL_FAILURE(LogOn());
    }
    // The application made and logged on (again, after ChangeStoreFile).
    void LogOn() {
        IPOutlookApp2* raw = nullptr;
        ASSERT_EQ(CoCreateInstance(CLSID_Application, nullptr, CLSCTX_INPROC_SERVER, IID_IPOutlookApp2,
                                   reinterpret_cast<void**>(&raw)),
                  S_OK);
        app.reset(raw);
        ASSERT_EQ(app->Logon(0), S_OK);
    }
    // Runs SQL on the store file as another program would, the application logged off first so
    // that no session of this process has it open.
    void ChangeStoreFile(const char* sql) {
        app->Logoff();
        app.reset();
        RunOnStoreFile(sql);
    }
    void TearDown() override {
        if (app) app->Logoff();
        app.reset();
        CoUninitialize();
        platform::testing::ClearPimFailures();
        EXPECT_EQ(platform::testing::LivePimObjects(), 0) << "object-model objects leaked";
    }

    template <class T>
    Ref<T> Create(int type) {
        IDispatch* item = nullptr;
        EXPECT_EQ(app->CreateItem(type, &item), S_OK);
        return Ref<T>(static_cast<T*>(item));
    }
    template <class T>
    Ref<T> Get(CEOID oid) {
        IDispatch* item = nullptr;
        app->GetItemFromOid(static_cast<LONG>(oid), &item);
        return Ref<T>(static_cast<T*>(item));
    }
    CEOID SaveAppt(const char16_t* subject, DATE start, LONG minutes) {
        auto a = Create<IAppointment>(olAppointmentItem);
        a->put_Subject(subject);
        a->put_Start(start);
        a->put_Duration(minutes);
        a->put_ReminderSet(VARIANT_FALSE);
        EXPECT_EQ(a->Save(), S_OK);
        LONG oid = 0;
        a->get_Oid(&oid);
        return static_cast<CEOID>(oid);
    }
    // A new contact of that file-as name with the picture stored through its stream; its OID.
    CEOID SaveContactWithPicture(const char16_t* fileAs, const std::vector<BYTE>& picture) {
        auto c = Create<IContact>(olContactItem);
        c->put_FileAs(fileAs);
        IItem* raw = nullptr;
        c->QueryInterface(IID_IItem, reinterpret_cast<void**>(&raw));
        Ref<IItem> props(raw);
        IStream* s = nullptr;
        EXPECT_EQ(props->OpenProperty(PIMPR_PICTURE, GENERIC_READ | GENERIC_WRITE, &s), S_OK);
        if (!s) return 0;
        Ref<IStream> stream(s);
        EXPECT_EQ(stream->Write(picture.data(), static_cast<ULONG>(picture.size()), nullptr), S_OK);
        stream.reset();
        EXPECT_EQ(props->Save(), S_OK);
        CEOID oid = 0;
        props->get_Oid(&oid);
        return oid;
    }
    // The item's picture as its stream reads it (up to a megabyte); empty when it has none.
    static std::vector<BYTE> PictureOf(IDispatch* item) {
        IItem* raw = nullptr;
        item->QueryInterface(IID_IItem, reinterpret_cast<void**>(&raw));
        Ref<IItem> props(raw);
        IStream* s = nullptr;
        std::vector<BYTE> bytes(1 << 20);
        ULONG read = 0;
        if (props && props->OpenProperty(PIMPR_PICTURE, GENERIC_READ, &s) == S_OK) {
            Ref<IStream> stream(s);
            stream->Read(bytes.data(), static_cast<ULONG>(bytes.size()), &read);
        }
        bytes.resize(read);
        return bytes;
    }
    // Runs devicectl on this device as another program; its exit status.
    int Devicectl(const std::string& arguments) {
        const auto tool = std::filesystem::path(QV_TEST_OUTPUT_DIR) / ".." / "tools" / "devicectl";
        const std::string command = "QUORVIA_DEVICE='" + device.Root().string() + "' ASAN_OPTIONS=detect_leaks=0 '" +
                                    tool.string() + "' " + arguments + " >/dev/null 2>&1";
        const int status = std::system(command.c_str());
        return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    }
    Ref<IPOutlookItemCollection> Items(int folder) {
        IFolder* f = nullptr;
        EXPECT_EQ(app->GetDefaultFolder(folder, &f), S_OK);
        Ref<IFolder> held(f);
        IPOutlookItemCollection* items = nullptr;
        EXPECT_EQ(f->get_Items(&items), S_OK);
        return Ref<IPOutlookItemCollection>(items);
    }

    platform::testing::TestDevice device;
    Ref<IPOutlookApp2> app;
};

}  // namespace pimtest
