// The letterhead, the stationery set, and the envelope, business card and
// fax cover made from the letterhead.

#include "../elements/FakePageView.h"
#include "CBusinessCardProject.h"
#include "CEnvelopeProject.h"
#include "CFaxProject.h"
#include "CGroup.h"
#include "CLetterProject.h"
#include "CPaperStyle1.h"
#include "CPolygon.h"
#include "CStationeryProject.h"
#include "CText.h"
#include "CTextFieldRequest.h"
#include "Profile.h"
#include "TextRecordBytes.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <vector>

namespace {

// Room for rounding in sums of doubles, such as a label's right edge plus a gap. Where the frames
// are exact, the tests compare with EXPECT_EQ instead.
constexpr double kTol = 1e-6;
// Groups keep their frames in whole 1/10000 inch.
constexpr double kGroupTol = 2e-4;

// In the element order of a new letterhead: entry i is the key of element i, which the first
// letterhead test relies on.
const char* const kLetterKeys[] = {"YourName", "Title",  "CompanyName", "Address", "Phone1",
                                   "Phone2",   "Fax",    "EMail",       "Message"};

// Gives null when no field has the key, which is how the tests check that a field was dropped. The
// key is copied into a CString because the callback receives its address through an untyped
// pointer.
CPageElement* FindKey(CContainer* page, const char* key)
{
    CString k = key;
    return page->FindElement(&FindByFieldKey, &k, TRUE);
}

// Every leaf below the container, bottom to top.
std::vector<CPageElement*> Leaves(CContainer* page)
{
    std::vector<CPageElement*> out;
    // The callback is a plain function pointer and cannot capture, so the vector travels through
    // the data argument.
    page->ForEachElement(
        [](CPageElement* el, void* data) -> BOOL {
            // A group itself is left out, but the walk still goes down into it: the labels of the
            // fax cover are found here although they lie in groups.
            if (!el->IsKindOf(RUNTIME_CLASS(CContainer)))
                static_cast<std::vector<CPageElement*>*>(data)->push_back(el);
            return TRUE;
        },
        &out);
    return out;
}

// Gives a list because a text can occur more than once: "Fax Number:" stands in both the recipient
// and the sender block of the fax cover. The comparison is exact, case included.
std::vector<CPageElement*> WithText(CContainer* page, const char* text)
{
    std::vector<CPageElement*> out;
    for (CPageElement* el : Leaves(page)) {
        if (el->GetText() == text && dynamic_cast<CText*>(el))
            out.push_back(el);
    }
    return out;
}

CPageElement* OneWithText(CContainer* page, const char* text)
{
    std::vector<CPageElement*> found = WithText(page, text);
    // ASSERT_EQ would need a function without a result, so this records the failure and goes on.
    // With several matches the first is returned, with none null.
    EXPECT_EQ(1u, found.size()) << text;
    return found.empty() ? nullptr : found[0];
}

// The element's rectangle on the page, through the groups above it.
CDoubleRect OnPage(const CPageElement* el, const CContainer* page)
{
    // A frame (0, 0, 3, 0.75) at position (0, 2) gives (0, 2, 3, 2.75) on the page; inside a group
    // at (1, 1) it would be (1, 3, 4, 3.75). The walk stops at the page, so the page's own
    // position is not added.
    CDoubleRect r = el->GetFrameRect();
    r.OffsetRect(el->GetPosition());
    for (const CContainer* p = el->GetParent(); p && p != page; p = p->GetParent())
        r.OffsetRect(p->GetPosition());
    return r;
}

// The write-in lines of a group, in order.
std::vector<CLine*> LinesOf(CContainer* group)
{
    // Looks at direct children and keeps their order, so an index in the result can be used to
    // work out where a line should be.
    std::vector<CLine*> out;
    for (int i = 0; i < group->GetElementCount(); ++i) {
        if (auto* line = dynamic_cast<CLine*>(group->GetElementAt(i)))
            out.push_back(line);
    }
    return out;
}

// The field values live in the profile, outside the test objects. They are cleared before and
// after each test, so neither an earlier test nor an aborted run can change what a letterhead
// shows.
class StationeryTest : public ::testing::Test {
protected:
    void SetUp() override { ClearFields(); }
    void TearDown() override { ClearFields(); }

    static void ClearFields()
    {
        // A null key stands for the whole section, as in the Win32 call of this name, so no list
        // of the keys a test wrote is needed.
        WriteProfileString("Personal", nullptr, nullptr);
        WriteProfileString("Temp", nullptr, nullptr);
    }

    // A letterhead laid out from the "Personal" values.
    static std::unique_ptr<CLetterProject> Letterhead()
    {
        auto letter = std::make_unique<CLetterProject>();
        letter->SetPaperStyle(letter->GetPaperStyle());
        // The texts are filled from the profile here, so a test has to write its values before it
        // calls this function.
        letter->InitNewProject(nullptr);
        return letter;
    }

    // A member, so it outlives the projects a test keeps as locals. Tests answer paper lookups
    // through it and count refreshes; each test gets a new fixture and with it a new count.
    FakePageView view;
};

} // namespace

// --- the letterhead -------------------------------------------------------------------

TEST_F(StationeryTest, ANewLetterheadShowsTheDefaultsOfTheNineFields)
{
    auto letter = Letterhead();
    const char* const defaults[] = {"Name",    "Title",   "Company Name", "Address", "Phone 1",
                                    "Phone 2", "Fax",     "E-Mail/Internet", "Message"};
    // The fields are 3 wide and 0.75 high, except for the address with 1.5 and the message with
    // 1.75.
    const CDoubleRect frames[] = {
        CDoubleRect(0, 0, 3, 0.75), CDoubleRect(0, 1, 3, 1.75), CDoubleRect(0, 2, 3, 2.75),
        CDoubleRect(0, 3, 3, 4.5),  CDoubleRect(0, 5, 3, 5.75), CDoubleRect(0, 6, 3, 6.75),
        CDoubleRect(0, 7, 3, 7.75), CDoubleRect(0, 8, 3, 8.75), CDoubleRect(0, 9, 3, 10.75),
    };
    ASSERT_EQ(9, letter->GetElementCount());
    for (int i = 0; i < 9; ++i) {
        auto* t = dynamic_cast<CText*>(letter->GetElementAt(i));
        ASSERT_NE(nullptr, t) << i;
        EXPECT_EQ(CString(kLetterKeys[i]), t->GetFieldKey());
        EXPECT_EQ(CString(defaults[i]), t->GetText());
        // The default is kept in the field info apart from the shown text. The two are equal here
        // because nothing is stored in the profile.
        EXPECT_EQ(CString(defaults[i]), t->GetFieldInfo().m_strDefault);
        EXPECT_EQ(-1, t->GetFieldInfo().m_nMaxLength);
        EXPECT_EQ(frames[i], OnPage(t, letter.get())) << i;
        EXPECT_EQ(0, t->GetVerticalAlignment());
        EXPECT_EQ(0, t->GetHorizontalAlignment());
    }
    EXPECT_EQ(CString("Letterhead"), letter->GetTypeName());
}

TEST_F(StationeryTest, AStoredNameIsShownByTheLetterhead)
{
    WriteProfileText("Personal", "YourName", "Ann Smith");
    auto letter = Letterhead();
    EXPECT_EQ(CString("Ann Smith"), letter->GetElementAt(0)->GetText());
    // Fields are looked up one by one: a stored name does not stop the title from falling back to
    // its default.
    EXPECT_EQ(CString("Title"), letter->GetElementAt(1)->GetText());
}

// --- the set ----------------------------------------------------------------------------

TEST_F(StationeryTest, ANewSetHasFourPagesWithTheFaxCoverCurrent)
{
    CStationeryProject set;
    ASSERT_EQ(4, set.GetPageCount());
    // The page order is fixed, and other tests address the pages by these indexes: 0 letterhead, 1
    // envelope, 2 business card, 3 fax cover.
    const CRuntimeClass* classes[] = {RUNTIME_CLASS(CLetterProject), RUNTIME_CLASS(CEnvelopeProject),
                                      RUNTIME_CLASS(CBusinessCardProject), RUNTIME_CLASS(CFaxProject)};
    for (int i = 0; i < 4; ++i)
        EXPECT_EQ(classes[i], set.GetPage(i)->GetRuntimeClass()) << i;
    // The last page is current in a new set, so a test that needs another one has to call GoToPage
    // first.
    EXPECT_EQ(3, set.GetCurrentPageIndex());
    EXPECT_EQ(set.GetPage(3), set.GetCurrentPage());
    EXPECT_EQ(CString("Stationery"), set.GetTypeName());
    ASSERT_NE(nullptr, set.GetPaperStyle());
    EXPECT_EQ(0, set.GetPaperStyle()->m_nCategory);
    EXPECT_EQ(0, set.GetPaperStyle()->m_nPageIndex);
    EXPECT_FALSE(set.CanAddPage());
    EXPECT_FALSE(set.CanRemovePage());
    EXPECT_FALSE(set.IsPageRemovalBlocked());
    EXPECT_TRUE(set.UsesPersonalInfo());

    set.InitNewProject(nullptr);
    // The letterhead gets its nine fields. The other three pages get a single placeholder text, to
    // be replaced when they are made from the letterhead.
    EXPECT_EQ(9, set.GetPage(0)->GetElementCount());
    // Indexed by page. The loop starts at 1, so the first entry just keeps the indexes in step.
    const int heights[] = {0, 24, 9, 24};
    for (int i = 1; i < 4; ++i) {
        CProject* page = set.GetPage(i);
        ASSERT_EQ(1, page->GetElementCount()) << i;
        auto* t = dynamic_cast<CText*>(page->GetElementAt(0));
        ASSERT_NE(nullptr, t);
        EXPECT_EQ(CString("Developer: Revert to letterhead!"), t->GetText());
        EXPECT_EQ(CDoubleRect(0.5, 0.5, 3, 1), OnPage(t, page));
        EXPECT_EQ(heights[i], t->GetFontHeight()) << i;
        EXPECT_EQ(0, t->GetHorizontalAlignment());
    }
}

TEST_F(StationeryTest, ASetReadBackHasTheStoredPages)
{
    CStationeryProject set;
    set.InitNewProject(nullptr);
    // Moves away from page 3, where a new set starts, so that a reader that kept the constructor's
    // index would be noticed.
    set.GoToPage(1);
    const Bytes bytes = StoreObject(&set);
    CProject* loaded = nullptr;
    ASSERT_EQ(-1, LoadBytes(bytes, [&](CArchive& ar) { ar >> loaded; }));
    std::unique_ptr<CProject> owner(loaded);
    ASSERT_NE(nullptr, loaded);
    EXPECT_EQ(RUNTIME_CLASS(CStationeryProject), loaded->GetRuntimeClass());
    // The constructor makes four pages as well, so reading must replace them and not add to them.
    ASSERT_EQ(4, loaded->GetPageCount());
    EXPECT_EQ(1, loaded->GetCurrentPageIndex());
    EXPECT_EQ(9, loaded->GetPage(0)->GetElementCount());
    EXPECT_EQ(RUNTIME_CLASS(CFaxProject), loaded->GetPage(3)->GetRuntimeClass());
    // Storing the loaded set again must give the same record, which also covers the values that
    // are not compared one by one.
    EXPECT_EQ(bytes, StoreObject(loaded));

    std::unique_ptr<CPageElement> clone(set.Clone());
    auto* copy = dynamic_cast<CStationeryProject*>(clone.get());
    ASSERT_NE(nullptr, copy);
    EXPECT_EQ(4, copy->GetPageCount());
    // The clone takes over the current page too, not the starting index of a new set.
    EXPECT_EQ(1, copy->GetCurrentPageIndex());
}

TEST_F(StationeryTest, APaperStyleGoesToThePagesThatHaveACounterpart)
{
    CStationeryProject set;
    CPaperStyle1 letterPaper;
    letterPaper.m_strName = "Marble";
    letterPaper.m_rcPage = CDoubleRect(0, 0, 8, 10);
    std::vector<CPaperKind> asked;
    // Stands in for the paper lookup: it notes what is asked for and has a counterpart for page
    // index 1 alone.
    view.findPaperStyle = [&](const CString& name, const CPaperKind& kind) -> CPaperStyle1* {
        EXPECT_EQ(CString("Marble"), name);
        asked.push_back(kind);
        return kind.nPageIndex == 1 ? &letterPaper : nullptr;
    };
    CPaperStyle1 chosen;
    chosen.m_strName = "Marble";
    chosen.m_nCategory = 0;
    chosen.m_rcPage = CDoubleRect(0, 0, 7, 9);
    // Taken before the change, as the page without a counterpart must come out with the same
    // frame.
    const CDoubleRect envelopeFrame = set.GetPage(1)->GetFrameRect();
    set.ApplyPaperStyle(&chosen);

    ASSERT_EQ(4u, asked.size());
    // The page index in a lookup is not the index in the set: the letterhead and the fax cover
    // both ask for 1, the envelope for 2 and the card for 3.
    const int pageIndex[] = {1, 2, 3, 1};
    for (int i = 0; i < 4; ++i) {
        EXPECT_EQ(0, asked[size_t(i)].nCategory);
        EXPECT_EQ(pageIndex[i], asked[size_t(i)].nPageIndex) << i;
    }
    // The set takes the chosen style itself, 7 by 9, while the letterhead takes the counterpart
    // that was found, 8 by 10.
    EXPECT_EQ(CDoubleRect(0, 0, 7, 9), set.GetFrameRect());
    EXPECT_EQ(CString("Marble"), set.GetPaperStyle()->m_strName);
    EXPECT_EQ(CDoubleRect(0, 0, 8, 10), set.GetPage(0)->GetFrameRect());
    // The page keeps a copy. The style that was found still belongs to whoever answered the
    // lookup, here a local of this test.
    EXPECT_NE(&letterPaper, set.GetPage(0)->GetPaperStyle());
    // No counterpart: the page keeps its paper.
    EXPECT_EQ(envelopeFrame, set.GetPage(1)->GetFrameRect());
    EXPECT_EQ(CString("No Paper"), set.GetPage(1)->GetPaperStyle()->m_strName);
    EXPECT_EQ(CString("No Paper"), set.GetPage(2)->GetPaperStyle()->m_strName);

    // Null clears the paper of the set and of all four pages, including the two that had just kept
    // theirs for lack of a counterpart.
    set.ApplyPaperStyle(nullptr);
    EXPECT_EQ(nullptr, set.GetPaperStyle());
    for (int i = 0; i < 4; ++i)
        EXPECT_EQ(nullptr, set.GetPage(i)->GetPaperStyle()) << i;
}

TEST_F(StationeryTest, RegeneratingTheLetterheadChangesNothing)
{
    CStationeryProject set;
    set.InitNewProject(nullptr);
    // Done before the first record is taken, because the current page index is stored with the set
    // and would make the two records differ.
    set.GoToPage(0);
    const Bytes before = StoreObject(&set);
    // The letterhead is the source of the other pages and has nothing to be made from, so the call
    // must leave the whole set as it was and ask for no refresh.
    set.RegenerateCurrentPage();
    EXPECT_EQ(before, StoreObject(&set));
    EXPECT_EQ(0, view.refreshAllCount);
}

TEST_F(StationeryTest, RegeneratingTheBusinessCardMakesItAgainFromTheLetterhead)
{
    // Written before InitNewProject, which copies the name into the letterhead. The card then
    // takes it from there.
    WriteProfileText("Personal", "YourName", "Ann Smith");
    CStationeryProject set;
    set.InitNewProject(nullptr);
    CPaperStyle1 marble;
    marble.m_strName = "Marble";
    marble.m_strPicturePath = ".\\backgrnd\\marble.jpg";
    marble.m_bPrintArt = TRUE;
    // The page size of this style is left alone; name, picture and print flag are what the card
    // should take over.
    set.GetPage(0)->SetPaperStyle(&marble);
    set.GoToPage(2);
    // Kept for the comparison of addresses alone. It must not be followed after the call, which
    // puts another page in its place.
    CProject* old = set.GetPage(2);
    const Bytes letterBefore = StoreObject(set.GetPage(0));
    set.RegenerateCurrentPage();

    CProject* card = set.GetPage(2);
    ASSERT_NE(nullptr, card);
    EXPECT_NE(old, card);
    EXPECT_EQ(RUNTIME_CLASS(CBusinessCardProject), card->GetRuntimeClass());
    EXPECT_EQ(2, set.GetCurrentPageIndex());
    // The index and the current page pointer have to move to the new object together; a pointer
    // left behind would refer to the replaced page.
    EXPECT_EQ(card, set.GetCurrentPage());
    EXPECT_EQ(1, view.refreshAllCount);
    // The card's own paper, not the letterhead's.
    EXPECT_EQ(CDoubleRect(0, 0, 3.25, 2), card->GetPaperStyle()->m_rcPage);
    EXPECT_EQ(CDoubleRect(0, 0, 3.25, 2), card->GetFrameRect());
    // The new paper is a mixture: page size, columns and rows are the card's own, while the name
    // and the print flag come from the letterhead.
    EXPECT_EQ(CString("Marble"), card->GetPaperStyle()->m_strName);
    EXPECT_TRUE(card->GetPaperStyle()->m_bPrintArt);
    ASSERT_NE(nullptr, card->GetBackgroundPicture());
    EXPECT_EQ(CDoubleRect(0, 0, 3.25, 2), card->GetBackgroundPicture()->GetFrameRect());
    EXPECT_EQ(2, card->GetPaperStyle()->m_nColumns);
    EXPECT_EQ(5, card->GetPaperStyle()->m_nRows);
    // The letterhead's fields, and nothing of the old page.
    EXPECT_TRUE(WithText(card, "Developer: Revert to letterhead!").empty());
    // A card carries all nine fields, unlike the envelope and the fax cover, which drop some of
    // them.
    for (const char* key : kLetterKeys)
        EXPECT_NE(nullptr, FindKey(card, key)) << key;
    EXPECT_EQ(CString("Ann Smith"), FindKey(card, "YourName")->GetText());
    // The card is built from copies, so the record of the letterhead must be the same byte for
    // byte.
    EXPECT_EQ(letterBefore, StoreObject(set.GetPage(0)));
}

// --- the fax cover ------------------------------------------------------------------------

namespace {

// A fax cover together with its letterhead and the letterhead's record from before the conversion,
// so that a test can show the source was not touched.
struct FaxCover {
    std::unique_ptr<CLetterProject> letter;
    std::unique_ptr<CFaxProject> fax;
    Bytes letterBefore;
};

// Builds the letterhead the same way as the fixture does. Profile values must be written before
// the call, since they decide which optional fields the cover gets.
FaxCover MakeFax()
{
    FaxCover f;
    f.letter = std::make_unique<CLetterProject>();
    f.letter->SetPaperStyle(f.letter->GetPaperStyle());
    f.letter->InitNewProject(nullptr);
    // Has to come after the fields are filled in and before the fax is made; at any other point
    // the later comparison would prove nothing.
    f.letterBefore = StoreObject(f.letter.get());
    f.fax = std::make_unique<CFaxProject>(f.letter.get());
    return f;
}

// The "Fax Number:" label of the sender block: the one outside any group.
CPageElement* SenderFaxLabel(CFaxProject* fax)
{
    // The label of the same text in the recipient block has a group as its parent, so comparing
    // the parent with the page tells the two apart.
    for (CPageElement* el : WithText(fax, "Fax Number:")) {
        if (el->GetParent() == fax)
            return el;
    }
    return nullptr;
}

} // namespace

TEST_F(StationeryTest, AFaxCoverWithoutTheOptionalFields)
{
    // An empty stored value is not the same as a missing one: a missing one would show the default
    // "Phone 2", and the field would then stay on the cover.
    WriteProfileText("Personal", "Phone2", "");
    WriteProfileText("Personal", "EMail", "");
    FaxCover f = MakeFax();
    CFaxProject* fax = f.fax.get();
    EXPECT_EQ(nullptr, FindKey(fax, "Phone2"));
    EXPECT_EQ(nullptr, FindKey(fax, "EMail"));
    // The title is dropped even though it has text here: nothing was stored for it, so the
    // letterhead shows its default.
    EXPECT_EQ(nullptr, FindKey(fax, "Title"));
    CPageElement* address = FindKey(fax, "Address");
    ASSERT_NE(nullptr, address);
    const CDoubleRect a = OnPage(address, fax);
    // The address lies in the bottom right corner, its right edge on the edge of the 8.5 wide page
    // and its text aligned to that side.
    EXPECT_NEAR(8.5, a.right, kTol);
    EXPECT_NEAR(9.5, a.top, kTol);
    EXPECT_EQ(1, address->GetHorizontalAlignment());
    EXPECT_EQ(12, dynamic_cast<CText*>(address)->GetFontHeight());
    // The letterhead is not changed.
    EXPECT_EQ(f.letterBefore, StoreObject(f.letter.get()));
    EXPECT_EQ(9, f.letter->GetElementCount());
    EXPECT_EQ(CString("Fax Cover"), fax->GetTypeName());
}

TEST_F(StationeryTest, AFaxCoverWithTheSecondPhoneAndEMail)
{
    WriteProfileText("Personal", "Phone2", "555-2222");
    WriteProfileText("Personal", "EMail", "ann@example.com");
    FaxCover f = MakeFax();
    CPageElement* phone2 = FindKey(f.fax.get(), "Phone2");
    CPageElement* mail = FindKey(f.fax.get(), "EMail");
    ASSERT_NE(nullptr, phone2);
    ASSERT_NE(nullptr, mail);
    const CDoubleRect p = OnPage(phone2, f.fax.get());
    const CDoubleRect m = OnPage(mail, f.fax.get());
    EXPECT_NEAR(0, p.left, kTol);
    // The second phone starts at the height of the address, on the opposite side of the page, and
    // the e-mail follows directly below it.
    EXPECT_NEAR(9.5, p.top, kTol);
    EXPECT_NEAR(0, m.left, kTol);
    EXPECT_NEAR(p.bottom, m.top, kTol);
    EXPECT_EQ(12, dynamic_cast<CText*>(mail)->GetFontHeight());
}

TEST_F(StationeryTest, AFaxCoverWithTheSecondPhoneOnly)
{
    WriteProfileText("Personal", "Phone2", "555-2222");
    WriteProfileText("Personal", "EMail", "");
    FaxCover f = MakeFax();
    // The two optional fields are decided separately: an empty e-mail does not take the phone with
    // it.
    EXPECT_NE(nullptr, FindKey(f.fax.get(), "Phone2"));
    EXPECT_EQ(nullptr, FindKey(f.fax.get(), "EMail"));
}

TEST_F(StationeryTest, TheFaxSenderBlock)
{
    FaxCover f = MakeFax();
    CFaxProject* fax = f.fax.get();
    const CDoubleRect company = OnPage(FindKey(fax, "CompanyName"), fax);
    EXPECT_NEAR(0, company.left, kTol);
    EXPECT_NEAR(0, company.top, kTol);
    EXPECT_EQ(16, dynamic_cast<CText*>(FindKey(fax, "CompanyName"))->GetFontHeight());
    const CDoubleRect message = OnPage(FindKey(fax, "Message"), fax);
    // Heights depend on measured text, so the expected top is taken from the bottom of the element
    // above and not from a fixed number.
    EXPECT_NEAR(company.bottom, message.top, kTol);

    const CDoubleRect name = OnPage(FindKey(fax, "YourName"), fax);
    // Labels end at 2.75 and fields begin at 3, which leaves a gap of 0.25 in every row of this
    // block.
    EXPECT_NEAR(3, name.left, kTol);
    EXPECT_NEAR(4.5, name.top, kTol);
    const CDoubleRect from = OnPage(OneWithText(fax, "From:"), fax);
    EXPECT_NEAR(2.75, from.right, kTol);
    EXPECT_NEAR(4.5, from.top, kTol);

    const CDoubleRect phone = OnPage(FindKey(fax, "Phone1"), fax);
    EXPECT_NEAR(3, phone.left, kTol);
    // The row is hung from the name field, not from the "From:" label, and the label beside it
    // uses the same edge.
    EXPECT_NEAR(name.bottom, phone.top, kTol);
    const CDoubleRect phoneLabel = OnPage(OneWithText(fax, "Phone:"), fax);
    EXPECT_NEAR(2.75, phoneLabel.right, kTol);
    EXPECT_NEAR(name.bottom, phoneLabel.top, kTol);

    const CDoubleRect faxField = OnPage(FindKey(fax, "Fax"), fax);
    EXPECT_NEAR(3, faxField.left, kTol);
    EXPECT_NEAR(phone.bottom, faxField.top, kTol);
    CPageElement* faxLabel = SenderFaxLabel(fax);
    ASSERT_NE(nullptr, faxLabel);
    EXPECT_NEAR(phone.bottom, OnPage(faxLabel, fax).top, kTol);
    EXPECT_NEAR(2.75, OnPage(faxLabel, fax).right, kTol);
    EXPECT_EQ(14, dynamic_cast<CText*>(faxLabel)->GetFontHeight());

    // The search respects case, so the title "FAX" is not confused with the fax field, whose
    // default text is "Fax".
    auto* title = dynamic_cast<CText*>(OneWithText(fax, "FAX"));
    ASSERT_NE(nullptr, title);
    EXPECT_EQ(fax, title->GetParent());
    EXPECT_EQ(28, title->GetFontHeight());
    const CDoubleRect t = OnPage(title, fax);
    // Half of the page width of 8.5; the middle is compared because the width of the title depends
    // on the font.
    EXPECT_NEAR(4.25, (t.left + t.right) / 2, kTol);
    EXPECT_NEAR(2.5, t.top, kTol);
}

TEST_F(StationeryTest, TheFaxDateTimeAndPagesLabelsAreChained)
{
    FaxCover f = MakeFax();
    CFaxProject* fax = f.fax.get();
    // A label and its write-in line, both in page coordinates, so that neighbours in different
    // groups can be compared.
    struct Chained {
        const char* text;
        CDoubleRect label;
        CDoubleRect line;
    };
    std::vector<Chained> chain;
    for (const char* text : {"Date:", "Time:", "Number of Pages:"}) {
        CPageElement* label = OneWithText(fax, text);
        ASSERT_NE(nullptr, label) << text;
        auto* group = dynamic_cast<CGroup*>(label->GetParent());
        ASSERT_NE(nullptr, group) << text;
        EXPECT_EQ(fax, group->GetParent());
        // Each of the three labels shares a group with exactly one line, so they move together
        // when the group is moved.
        std::vector<CLine*> lines = LinesOf(group);
        ASSERT_EQ(1u, lines.size()) << text;
        chain.push_back({text, OnPage(label, fax), OnPage(lines[0], fax)});
    }
    EXPECT_NEAR(0.25, chain[0].label.left, kTol);
    for (const Chained& c : chain) {
        EXPECT_NEAR(2, c.label.top, kTol) << c.text;
        // The line begins where its label ends and is 1.25 long; the next label follows 0.75
        // later. A label ending at 0.75 would have a line up to 2 and the next label at 2.75.
        EXPECT_NEAR(c.label.right, c.line.left, kTol) << c.text;
        EXPECT_NEAR(c.label.right + 1.25, c.line.right, kTol) << c.text;
        // A line has a frame 0.1 high whose bottom is level with the bottom of the label.
        EXPECT_NEAR(c.label.bottom - 0.1, c.line.top, kTol) << c.text;
        EXPECT_NEAR(c.label.bottom, c.line.bottom, kTol) << c.text;
    }
    EXPECT_NEAR(chain[0].line.right + 0.75, chain[1].label.left, kTol);
    EXPECT_NEAR(chain[1].line.right + 0.75, chain[2].label.left, kTol);

    CPageElement* cover = OneWithText(fax, "(including cover)");
    ASSERT_NE(nullptr, cover);
    // The note belongs to the group of the page count and not to one of its own, and it sits below
    // that label, aligned to its left edge.
    EXPECT_EQ(OneWithText(fax, "Number of Pages:")->GetParent(), cover->GetParent());
    EXPECT_NEAR(chain[2].label.left, OnPage(cover, fax).left, kTol);
    EXPECT_NEAR(chain[2].label.bottom, OnPage(cover, fax).top, kTol);
    EXPECT_EQ(10, dynamic_cast<CText*>(cover)->GetFontHeight());
}

TEST_F(StationeryTest, TheFaxRecipientBlockHasWriteInLines)
{
    FaxCover f = MakeFax();
    CFaxProject* fax = f.fax.get();
    // The order matters: the loop below expects the rows from top to bottom, and the grouped "Fax
    // Number:" is the last of them.
    std::vector<CPageElement*> labels = {OneWithText(fax, "To:"), OneWithText(fax, "Company:")};
    for (CPageElement* el : WithText(fax, "Fax Number:")) {
        if (el->GetParent() != fax)
            labels.push_back(el);
    }
    ASSERT_EQ(3u, labels.size());
    // Top of the first row. Later rows start at the bottom of the label before, so the value is
    // carried through the loop and does not assume a row height.
    double top = 3.25;
    for (CPageElement* label : labels) {
        ASSERT_NE(nullptr, label);
        const CDoubleRect r = OnPage(label, fax);
        EXPECT_NEAR(2.75, r.right, kTol);
        EXPECT_NEAR(top, r.top, kTol);
        auto* group = dynamic_cast<CGroup*>(label->GetParent());
        ASSERT_NE(nullptr, group);
        std::vector<CLine*> lines = LinesOf(group);
        ASSERT_EQ(1u, lines.size());
        const CDoubleRect line = OnPage(lines[0], fax);
        // The line begins 0.25 to the right of the label's end, in line with the fields of the
        // sender block, and is 3 long.
        EXPECT_NEAR(3, line.left, kTol);
        EXPECT_NEAR(6, line.right, kTol);
        EXPECT_NEAR(r.bottom, line.bottom, kTol);
        EXPECT_NEAR(r.bottom - 0.1, line.top, kTol);
        // The group covers its label and its line.
        const CDoubleRect g = OnPage(group, fax);
        // The wider tolerance is for the group's own frame; its label and line are still held to
        // the narrow one.
        EXPECT_NEAR(r.left, g.left, kGroupTol);
        EXPECT_NEAR(r.top, g.top, kGroupTol);
        EXPECT_NEAR(6, g.right, kGroupTol);
        EXPECT_NEAR(r.bottom, g.bottom, kGroupTol);
        top = r.bottom;
    }
}

TEST_F(StationeryTest, TheFaxMessageBlockStartsBelowTheSenderBlock)
{
    FaxCover f = MakeFax();
    CFaxProject* fax = f.fax.get();
    // The message block hangs from the last row of the sender block, so all heights below are
    // measured from this edge.
    const double y3 = OnPage(SenderFaxLabel(fax), fax).bottom;
    CPageElement* label = OneWithText(fax, "Message:");
    ASSERT_NE(nullptr, label);
    EXPECT_NEAR(0.25, OnPage(label, fax).left, kTol);
    EXPECT_NEAR(y3 + 0.5, OnPage(label, fax).top, kTol);
    auto* group = dynamic_cast<CGroup*>(label->GetParent());
    ASSERT_NE(nullptr, group);
    std::vector<CLine*> lines = LinesOf(group);
    ASSERT_EQ(5u, lines.size());
    for (size_t i = 0; i < lines.size(); ++i) {
        const CDoubleRect line = OnPage(lines[i], fax);
        // Five lines, 0.5 apart. If the sender block ended at 6, they would end at 7.5, 8, 8.5, 9
        // and 9.5.
        const double y = y3 + 1.5 + 0.5 * double(i);
        EXPECT_NEAR(0.25, line.left, kTol) << i;
        EXPECT_NEAR(8.25, line.right, kTol) << i;
        EXPECT_NEAR(y, line.bottom, kTol) << i;
        EXPECT_NEAR(y - 0.1, line.top, kTol) << i;
    }
}

TEST_F(StationeryTest, AFaxFromALetterheadWithoutItsFieldsStillBuildsTheCover)
{
    // No InitNewProject, so none of the nine fields exists and each lookup by key during the
    // conversion finds nothing.
    CLetterProject letter;
    auto* note = new CText;
    note->SetText("Note");
    note->SetFrameRect(CDoubleRect(1, 1, 2, 2));
    letter.AddElement(note);
    CFaxProject fax(&letter);
    // The note keeps its place; the cover's labels are all there.
    EXPECT_EQ(CDoubleRect(1, 1, 2, 2), OnPage(OneWithText(&fax, "Note"), &fax));
    EXPECT_NE(nullptr, OneWithText(&fax, "FAX"));
    EXPECT_NE(nullptr, OneWithText(&fax, "Message:"));
    // The label is made even though there is no name field to stand beside it.
    EXPECT_EQ(1u, WithText(&fax, "From:").size());
}

// --- envelope and business card ---------------------------------------------------------

TEST_F(StationeryTest, AnEnvelopeKeepsTheReturnAddressAndTheMessage)
{
    // Nothing is stored in the profile, so the five fields are dropped although they have their
    // default texts. The envelope leaves them out whatever they contain, and no empty value is
    // needed.
    auto letter = Letterhead();
    CEnvelopeProject envelope(letter.get());
    for (const char* gone : {"Phone1", "Phone2", "Fax", "Title", "EMail"})
        EXPECT_EQ(nullptr, FindKey(&envelope, gone)) << gone;
    const CDoubleRect company = OnPage(FindKey(&envelope, "CompanyName"), &envelope);
    const CDoubleRect name = OnPage(FindKey(&envelope, "YourName"), &envelope);
    const CDoubleRect address = OnPage(FindKey(&envelope, "Address"), &envelope);
    const CDoubleRect message = OnPage(FindKey(&envelope, "Message"), &envelope);
    EXPECT_NEAR(0, company.left, kTol);
    EXPECT_NEAR(0, company.top, kTol);
    EXPECT_NEAR(0, name.left, kTol);
    // Company, name and address are stacked in this order, although the letterhead has the name
    // first.
    EXPECT_NEAR(company.bottom, name.top, kTol);
    EXPECT_NEAR(name.bottom, address.top, kTol);
    EXPECT_NEAR(0, message.left, kTol);
    EXPECT_NEAR(3.5, message.top, kTol);
    EXPECT_EQ(16, dynamic_cast<CText*>(FindKey(&envelope, "CompanyName"))->GetFontHeight());
    EXPECT_EQ(12, dynamic_cast<CText*>(FindKey(&envelope, "Address"))->GetFontHeight());
    EXPECT_EQ(20, envelope.GetPrinterPaperSize());
    EXPECT_EQ(2, envelope.GetPrinterOrientation());
    EXPECT_EQ(CString("Envelope"), envelope.GetTypeName());
    // The fields were removed from the envelope's copies; the letterhead still has all nine.
    EXPECT_EQ(9, letter->GetElementCount());
}

TEST_F(StationeryTest, ABusinessCardHasTwoColumnsAndCentresOtherElements)
{
    auto letter = Letterhead();
    auto* logo = new CSquare;
    // A shape of 2 by 1 without a field key. Its centre must move from (7, 1.5) to the middle of
    // the 8.5 by 11 page, (4.25, 5.5).
    logo->SetFrameRect(CDoubleRect(6, 1, 8, 2));
    letter->AddElement(logo);
    CBusinessCardProject card(letter.get());

    // Still on the letterhead's paper until the set resets it.
    EXPECT_EQ(CDoubleRect(0, 0, 8.5, 11), card.GetFrameRect());
    CPageElement* square = nullptr;
    for (CPageElement* el : Leaves(&card)) {
        if (dynamic_cast<CSquare*>(el))
            square = el;
    }
    ASSERT_NE(nullptr, square);
    const CDoubleRect s = OnPage(square, &card);
    EXPECT_NEAR(4.25, (s.left + s.right) / 2, kTol);
    EXPECT_NEAR(5.5, (s.top + s.bottom) / 2, kTol);

    // Each field is placed under the one above as it came from the
    // letterhead; the card then fits every text to its new size.
    auto expectColumn = [&](std::initializer_list<const char*> keys, double x, int firstPoints) {
        double top = 0;
        int points = firstPoints;
        for (const char* key : keys) {
            CPageElement* el = FindKey(&card, key);
            // Inside a lambda this leaves the lambda and not the test, so the second column is
            // still checked when the first one fails.
            ASSERT_NE(nullptr, el) << key;
            const CDoubleRect r = OnPage(el, &card);
            EXPECT_NEAR(x, r.left, kTol) << key;
            EXPECT_NEAR(top, r.top, kTol) << key;
            EXPECT_EQ(points, dynamic_cast<CText*>(el)->GetFontHeight()) << key;
            // The tops follow the letterhead's heights, not the smaller ones after fitting. In the
            // left column they are 0, 0.75, 1.5, 2.25 and, after the higher address, 3.75.
            const double letterHeight = FindKey(letter.get(), key)->GetFrameRect().Height();
            EXPECT_LT(r.Height(), letterHeight) << key;
            top += letterHeight;
            points = 9;
        }
    };
    expectColumn({"CompanyName", "YourName", "Title", "Address", "Message"}, 0, 12);
    // The right column starts again at the top and does not depend on the heights of the left one.
    expectColumn({"Phone1", "Phone2", "Fax", "EMail"}, 2, 9);
    EXPECT_EQ(CString("Business Card"), card.GetTypeName());
}

TEST_F(StationeryTest, ConvertedPagesFitTheirPictureToTheirPaper)
{
    auto letter = Letterhead();
    CPaperStyle1 paper;
    paper.m_strName = "Marble";
    paper.m_strPicturePath = ".\\backgrnd\\marble.jpg";
    paper.m_rcPage = CDoubleRect(0, 0, 8, 10);
    paper.m_rcMargins = CDoubleRect(0.5, 0.5, 0.5, 0.5);
    letter->SetPaperStyle(&paper);
    // The picture and the insets are changed after the paper was set, so that they disagree with
    // it. The envelope must take both from the paper and not copy the changed values.
    letter->GetBackgroundPicture()->SetFrameRect(CDoubleRect(1, 1, 2, 2));
    letter->SetInsets(CDoubleRect(0, 0, 0, 0));
    CEnvelopeProject envelope(letter.get());
    ASSERT_NE(nullptr, envelope.GetBackgroundPicture());
    EXPECT_EQ(CDoubleRect(0, 0, 8, 10), envelope.GetBackgroundPicture()->GetFrameRect());
    EXPECT_EQ(CDoubleRect(0, 0, 8, 10), envelope.GetFrameRect());
    EXPECT_EQ(CDoubleRect(0.5, 0.5, 0.5, 0.5), envelope.GetInsets());
}

// --- new pages and their records ----------------------------------------------------------

namespace {

// The parts of a new page's record that differ between the three convertible classes; all other
// bytes are the same and are written out in the test.
struct NewPageCase {
    const char* className;
    std::function<CProject*()> make;
    unsigned points;
    std::vector<double> page;
    std::vector<double> margins;
    unsigned columns;
    unsigned rows;
    unsigned pageIndex;
};

} // namespace

TEST_F(StationeryTest, NewConvertiblePagesHaveTheGoldenBytes)
{
    const NewPageCase cases[] = {
        {"CFaxProject", [] { return new CFaxProject; }, 24, {0, 0, 8.5, 11}, {0.25, 0.25, 0.25, 0.5}, 1, 1, 1},
        {"CEnvelopeProject", [] { return new CEnvelopeProject; }, 24, {0, 0, 9.5, 4.125},
         {0.25, 0.25, 0.25, 0.5}, 1, 1, 2},
        {"CBusinessCardProject", [] { return new CBusinessCardProject; }, 9, {0, 0, 3.25, 2}, {0, 0, 0, 0}, 2, 5,
         3},
    };
    for (const NewPageCase& c : cases) {
        SCOPED_TRACE(c.className);
        std::unique_ptr<CProject> project(c.make());
        // Without a letterhead the page gets the placeholder text, so the record holds a single
        // element.
        project->InitNewProject(nullptr);

        Golden g;
        g.NewClass(c.className); // class 1, the page is object 2
        // The frame and insets are the same for all three classes. A new envelope still has a
        // frame of 8.5 by 11, while its paper, written further down, is already 9.5 by 4.125.
        ElementBytes{{0, 0, 8.5, 11}, {0.25, 0.25, 0.25, 0.5}, {0, 0}, 0, "", "", "", 0, 0x8}.Write(g);
        // The number of elements that follow.
        g.Word(1);
        g.NewClass("CText"); // class 3, the text is object 4
        ElementBytes{{0, 0, 2.5, 0.5}, {0, 0, 0, 0}, {0.5, 0.5}, 0, "Developer: Revert to letterhead!", "", "", 2, 0}
            .Write(g);
        TextPart(g, 0, 0, c.points);
        g.Str("").Str("").Str("");
        // Classes and objects share one count in an archive, so 2 is the page itself. It was
        // written already and is named by its number here, not stored again.
        g.Ref(2);
        g.NewClass("CPaperStyle1");
        g.Doubles({c.page[0], c.page[1], c.page[2], c.page[3]});
        g.Doubles({c.margins[0], c.margins[1], c.margins[2], c.margins[3]}).Doubles({0, 0});
        g.Str("No Paper").Str("").Str("No Path").Str("pelloway.sty");
        g.Byte(0).Byte(1).Byte(0).Dword(c.columns).Dword(c.rows).Dword(0).Dword(0).Dword(c.pageIndex);

        const Bytes stored = StoreObject(project.get());
        // The first differing position is compared, with -1 for equal records, so that a failure
        // can show the bytes around it. The dump is made just when the check fails.
        EXPECT_EQ(-1, FirstDifference(g.bytes(), stored)) << HexAround(g.bytes(), stored, FirstDifference(g.bytes(), stored));

        CProject* loaded = nullptr;
        // Reads the expected bytes and not the stored ones, so that the reader is tested apart
        // from the writer.
        ASSERT_EQ(-1, LoadBytes(g.bytes(), [&](CArchive& ar) { ar >> loaded; }));
        std::unique_ptr<CProject> owner(loaded);
        ASSERT_NE(nullptr, loaded);
        EXPECT_EQ(project->GetRuntimeClass(), loaded->GetRuntimeClass());
        ASSERT_EQ(1, loaded->GetElementCount());
        EXPECT_EQ(CString("Developer: Revert to letterhead!"), loaded->GetElementAt(0)->GetText());
        EXPECT_EQ(g.bytes(), StoreObject(loaded));
    }
}

TEST_F(StationeryTest, AnEnvelopeMadeFromALetterheadHasTheGoldenBytes)
{
    // Texts made without measuring, so that every frame is exact.
    CLetterProject letter;
    // The frame is set last, after the text, so it is the final word on the size. The field key is
    // set directly, as no profile value is involved.
    auto addField = [&](const char* key, const char* text, const CDoubleRect& frame) {
        auto* t = new CText;
        t->GetFieldInfo().m_strKey = key;
        t->SetText(text);
        t->SetFrameRect(frame);
        letter.AddElement(t);
    };
    addField("YourName", "Ann", CDoubleRect(0, 0, 3, 0.75));
    addField("CompanyName", "Acme", CDoubleRect(0, 2, 3, 2.75));
    addField("Phone1", "555", CDoubleRect(0, 5, 3, 5.75));
    // The envelope leaves these frames at 0.75 high, whereas a business card would fit them to
    // their texts.
    CEnvelopeProject envelope(&letter);

    Golden g;
    g.NewClass("CEnvelopeProject"); // class 1, the envelope is object 2
    ElementBytes{{0, 0, 8.5, 11}, {0.25, 0.25, 0.25, 0.5}, {0, 0}, 0, "", "", "", 0, 0x8}.Write(g);
    // Two elements of three: the phone is dropped. The others keep the letterhead's order, so the
    // name is written first although it is placed lower.
    g.Word(2);
    g.NewClass("CText"); // class 3: the name, object 4, under the company
    ElementBytes{{0, 0, 3, 0.75}, {0, 0, 0, 0}, {0, 0.75}, 0, "Ann", "YourName", "", 2, 0}.Write(g);
    TextPart(g, 0, 0, 12);
    // The class was named with the first text, so its number is enough for the second.
    g.OldClass(3); // the company, object 5, at the top-left corner
    ElementBytes{{0, 0, 3, 0.75}, {0, 0, 0, 0}, {0, 0}, 0, "Acme", "CompanyName", "", 2, 0}.Write(g);
    TextPart(g, 0, 0, 16);
    g.Str("").Str("").Str("");
    g.Ref(2);
    g.NewClass("CPaperStyle1"); // the letterhead's paper, until the set resets it
    PaperStyleBytes(g, {0, 0, 8.5, 11}, {0.25, 0.25, 0.25, 0.5}, 0, 1, 1, 0, 1);

    const Bytes stored = StoreObject(&envelope);
    EXPECT_EQ(-1, FirstDifference(g.bytes(), stored)) << HexAround(g.bytes(), stored, FirstDifference(g.bytes(), stored));

    CProject* loaded = nullptr;
    ASSERT_EQ(-1, LoadBytes(g.bytes(), [&](CArchive& ar) { ar >> loaded; }));
    std::unique_ptr<CProject> owner(loaded);
    ASSERT_NE(nullptr, loaded);
    EXPECT_EQ(RUNTIME_CLASS(CEnvelopeProject), loaded->GetRuntimeClass());
    EXPECT_EQ(2, loaded->GetElementCount());
    EXPECT_EQ(g.bytes(), StoreObject(loaded));
    // The source keeps all three, the phone included.
    EXPECT_EQ(3, letter.GetElementCount());
}

TEST_F(StationeryTest, ABusinessCardMadeFromALetterheadHasTheGoldenBytes)
{
    // Fields without text keep their frames when the card fits its texts.
    CLetterProject letter;
    auto addField = [&](const char* key, const CDoubleRect& frame) {
        auto* t = new CText;
        t->GetFieldInfo().m_strKey = key;
        t->SetFrameRect(frame);
        letter.AddElement(t);
    };
    // The heights differ, 0.75 and 0.5, and both must appear unchanged in the record.
    addField("CompanyName", CDoubleRect(0, 2, 3, 2.75));
    addField("Phone1", CDoubleRect(0, 5, 3, 5.5));
    CBusinessCardProject card(&letter);

    Golden g;
    g.NewClass("CBusinessCardProject");
    ElementBytes{{0, 0, 8.5, 11}, {0.25, 0.25, 0.25, 0.5}, {0, 0}, 0, "", "", "", 0, 0x8}.Write(g);
    g.Word(2);
    g.NewClass("CText");
    ElementBytes{{0, 0, 3, 0.75}, {0, 0, 0, 0}, {0, 0}, 0, "", "CompanyName", "", 2, 0}.Write(g);
    TextPart(g, 0, 0, 12);
    g.OldClass(3);
    // Starts the right column, at x = 2 and at the top, since the company in the left column does
    // not push it down. It has 9 points, the company 12.
    ElementBytes{{0, 0, 3, 0.5}, {0, 0, 0, 0}, {2, 0}, 0, "", "Phone1", "", 2, 0}.Write(g);
    TextPart(g, 0, 0, 9);
    g.Str("").Str("").Str("");
    g.Ref(2);
    g.NewClass("CPaperStyle1");
    // The paper is still the letterhead's with one column and one row; the card's own two by five
    // comes when the set makes the page again.
    PaperStyleBytes(g, {0, 0, 8.5, 11}, {0.25, 0.25, 0.25, 0.5}, 0, 1, 1, 0, 1);

    const Bytes stored = StoreObject(&card);
    EXPECT_EQ(-1, FirstDifference(g.bytes(), stored)) << HexAround(g.bytes(), stored, FirstDifference(g.bytes(), stored));
    CProject* loaded = nullptr;
    ASSERT_EQ(-1, LoadBytes(g.bytes(), [&](CArchive& ar) { ar >> loaded; }));
    std::unique_ptr<CProject> owner(loaded);
    ASSERT_NE(nullptr, loaded);
    EXPECT_EQ(RUNTIME_CLASS(CBusinessCardProject), loaded->GetRuntimeClass());
    EXPECT_EQ(g.bytes(), StoreObject(loaded));
}

TEST_F(StationeryTest, RegeneratingTheEnvelopeAndTheFaxCoverGivesTheirOwnPaper)
{
    struct Case {
        int index;
        const CRuntimeClass* cls;
        CDoubleRect page;
    } cases[] = {
        {1, RUNTIME_CLASS(CEnvelopeProject), CDoubleRect(0, 0, 9.5, 4.125)},
        {3, RUNTIME_CLASS(CFaxProject), CDoubleRect(0, 0, 8.5, 11)},
    };
    for (const Case& c : cases) {
        // A new set for each case, so the second conversion does not start from what the first one
        // left behind.
        CStationeryProject set;
        set.InitNewProject(nullptr);
        set.GoToPage(c.index);
        set.RegenerateCurrentPage();
        CProject* page = set.GetPage(c.index);
        EXPECT_EQ(c.cls, page->GetRuntimeClass()) << c.index;
        EXPECT_EQ(page, set.GetCurrentPage()) << c.index;
        // The frame must follow the page's own paper after the call. The envelope shows this best,
        // as it starts with 8.5 by 11 and ends with 9.5 by 4.125.
        EXPECT_EQ(c.page, page->GetFrameRect()) << c.index;
        // A new page has just the placeholder, so a name field proves that the page was made from
        // the letterhead.
        EXPECT_NE(nullptr, FindKey(page, "YourName")) << c.index;
        EXPECT_EQ(4, set.GetPageCount());
    }
    // The view is shared by both passes of the loop: one refresh for each page that was made
    // again.
    EXPECT_EQ(2, view.refreshAllCount);
}
