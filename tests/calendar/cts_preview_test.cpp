// The contact preview: the painted preview of the selected contact, the empty background for an
// unknown one, and the measuring pass that must leave the window alone.
#include <gtest/gtest.h>

#include "calendar/cts_preview.h"
#include "calendar/paint_helpers.h"
#include "calendar_fixture.h"
#include "core/cts_loading.h"
#include "core/id_index.h"
#include "core/theme_words.h"
#include "tests/support/white.h"

namespace {

using caltest::Canvas;
using caltest::CalendarTest;

using testsupport::kWhite;
// Set as the view background colour. Because it differs from white, a kSky pixel proves the
// painter drew there rather than leaving the canvas as it was made.
constexpr COLORREF kSky = 0xF0E0C0;

class CtsPreviewTest : public CalendarTest {
protected:
    // Contact 77 is stored at list position 0, indexed as 77 to 0, given a birthday anniversary
    // and made the current item, so the preview has one known contact to find.
    CtsPreviewTest() {
        CtsRecord contact;
        contact.oid = 77;
        contact.firstName = u"Annabel";
        contact.lastName = u"Featherstonehaugh-Whittingham of the Long Name";
        contact.fileAs = contact.lastName + u", " + contact.firstName;
        contact.company = u"Quill & Ink";
        contact.defaultText = u"555 0100";
        g_CtsList.RemoveAll();
        g_CtsList.Append(contact);
        g_CtsIdIndex.RemoveAll();
        IdIndexInsert(77, 0, g_CtsIdIndex);
        AnnivArrAddSorted(g_AnnivList, Anniv(77, u"Annabel", 1985, 6, 2, kAnnivBirthday));
        g_CurItem.oid = 77;
        g_CurItem.kind = kItemContact;
        SetThemeWord(kThemeBackground, kSky);
    }
    // The base destructor does not touch the contact list or its index, so they are emptied here.
    ~CtsPreviewTest() override {
        g_CtsList.RemoveAll();
        g_CtsIdIndex.RemoveAll();
    }
};

TEST_F(CtsPreviewTest, PaintsTheSelectedContact) {
    Canvas canvas;
    // A true second argument paints; the call returns 0 on both the painting and the measuring
    // pass.
    EXPECT_EQ(DrawCtsPreview(canvas.dc(), true), 0);
    EXPECT_TRUE(canvas.Save(OutputFile("contact_preview.png")));
    // The view background covers the window.
    EXPECT_EQ(canvas.Pixel(1, 1), kSky);
    EXPECT_EQ(canvas.Pixel(220, 200), kSky);
}

TEST_F(CtsPreviewTest, UnknownContactShowsTheBackgroundOnly) {
    // No contact has this id, so only the background gets painted.
    g_CurItem.oid = 12345;
    Canvas canvas;
    EXPECT_EQ(DrawCtsPreview(canvas.dc(), true), 0);
    EXPECT_EQ(canvas.Pixel(100, 100), kSky);
    EXPECT_EQ(canvas.Pixel(1, 1), kSky);
}

TEST_F(CtsPreviewTest, MeasuringPassLeavesTheWindowAsItWas) {
    Canvas canvas;
    // With false the call only measures, and the canvas must stay white.
    EXPECT_EQ(DrawCtsPreview(canvas.dc(), false), 0);
    EXPECT_EQ(canvas.Pixel(1, 1), kWhite);
    EXPECT_EQ(canvas.Pixel(100, 100), kWhite);
}

}  // namespace
