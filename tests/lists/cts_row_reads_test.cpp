// What painting the contact rows reads of the store: a row's picture is read with its contact, whose
// notes may be megabytes, so a contact found without a picture is not read again at the next paint
// (a change of the contact makes its record anew, and the picture is looked for again).
#include <gtest/gtest.h>

#include "core/cmd_line.h"
#include "core/view_id.h"
#include "lists/cts_list.h"
#include "platform/poom.h"
#include "platform/testing_pim.h"
#include "platform/testing_user.h"
#include "tests/frame/program_fixture.h"
#include "tests/support/cts_pictures.h"

namespace {

namespace pt = platform::testing;

using CtsRowReads = frametest::ProgramTest;

TEST_F(CtsRowReads, AContactWithoutAPictureIsNotReadAgainAtEveryPaint) {
    LONG oid = -1;
    {
        Store store;
        PoomPtr<IContact> contact = Store::Create<IContact>(olContactItem, IID_IContact);
        contact->put_FirstName(u"Anna");
        contact->put_LastName(u"Berg");
        EXPECT_EQ(contact->Save(), S_OK);
        contact->get_Oid(&oid);
    }
    WriteSetting(u"STARTON30", kStartContacts);
    WriteSetting(u"CTSICON", 0);
    WriteSetting(u"PHOTO", 1);
    ASSERT_NE(Open(), nullptr);
    ASSERT_EQ(ViewId, kViewContacts);
    testsupport::WaitForCtsPictures();
    const auto repaintReads = [] {
        const long before = pt::PimItemLoads();
        InvalidateRect(g_CtsListWnd, nullptr, TRUE);
        UpdateWindow(g_CtsListWnd);
        pt::PumpUntilIdle();
        return pt::PimItemLoads() - before;
    };
    EXPECT_EQ(repaintReads(), 0) << "the row read its contact again for a picture it has not";
}

}  // namespace
