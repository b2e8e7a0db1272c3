/*
 * Looks up strings, dialogs, menus, accelerators, cursors and toolbar pictures by id or path and
 * compares them with values spelled out here. Most tests read the shared tables through the
 * AfxFind functions, while the uniqueness tests walk a whole standard table. Two tests register an
 * entry of their own over a built-in one and take it out again, because the tables are shared
 * state that other tests in the same process read too.
 */
#include "CString.h"
#include "CursorResource.h"
#include "DialogTemplate.h"
#include "MenuTemplate.h"
#include "ResourceIds.h"
#include "StringTable.h"

#include <QFile>
#include <QImage>
#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <vector>

TEST(StringTable, LoadStringReachesTheTable)
{
    AfxInitResources();
    CString s;
    ASSERT_TRUE(s.LoadString(AFX_IDS_APP_TITLE));
    EXPECT_STREQ(s, "Ostrel Vellumore 2.0");
    // Id 4 stands for an id the table lacks. The string still holds the title from the load above,
    // so the next check shows that a failed load also empties it.
    EXPECT_FALSE(s.LoadString(4));
    EXPECT_TRUE(s.IsEmpty());
}

TEST(StringTable, DataExchangeRefusalsAsTheLayerShowsThem)
{
    struct Case {
        UINT id;
        const char* text;
    };
    // The lookup returns the raw text, so the %1 and %2 markers are expected unfilled.
    const Case cases[] = {
        {AFX_IDP_PARSE_INT, "Please enter an integer."},
        {AFX_IDP_PARSE_REAL, "Please enter a number."},
        {AFX_IDP_PARSE_INT_RANGE, "Please enter an integer between %1 and %2."},
        {AFX_IDP_PARSE_REAL_RANGE, "Please enter a number between %1 and %2."},
        {AFX_IDP_PARSE_STRING_SIZE, "Please enter no more than %1 characters."},
        {AFX_IDP_PARSE_UINT, "Please enter a positive integer."},
    };
    for (const Case& c : cases)
        EXPECT_STREQ(AfxFindStringResource(c.id), c.text) << c.id;
}

TEST(StringTable, IdsAreUnique)
{
    std::set<UINT> seen;
    // insert().second is false when the id is already in the set, so a duplicate fails at its
    // second entry and its id is printed.
    for (const CStringResource& entry : StandardStringTable())
        EXPECT_TRUE(seen.insert(entry.id).second) << entry.id;
}

TEST(StringTable, RunTimeEntryComesFirstAndCanBeRemoved)
{
    AfxRegisterStringResource(AFX_IDS_APP_TITLE, "Other");
    EXPECT_STREQ(AfxFindStringResource(AFX_IDS_APP_TITLE), "Other");
    // Only EXPECT checks come before this, so a mismatch still reaches the removal. Left
    // registered, "Other" would break any later test that expects the real title.
    AfxUnregisterStringResource(AFX_IDS_APP_TITLE);
    EXPECT_STREQ(AfxFindStringResource(AFX_IDS_APP_TITLE), "Ostrel Vellumore 2.0");
}

TEST(DialogTemplates, FillInBlankAsDefined)
{
    const CDialogTemplate* t = AfxFindDialogTemplate(344);
    ASSERT_NE(t, nullptr);
    EXPECT_STREQ(t->caption, "Fill In Blank");
    EXPECT_EQ(t->cx, 186);
    EXPECT_EQ(t->cy, 95);
    EXPECT_STREQ(t->fontFace, "MS Sans Serif");
    EXPECT_EQ(t->fontPoints, 8);
    const CDialogItemTemplate* ok = t->FindItem(IDOK);
    ASSERT_NE(ok, nullptr);
    EXPECT_EQ(ok->kind, CtlKind::DefPushButton);
    // The button type is a number held in the low bits, not a flag of its own, so it is masked out
    // and compared whole.
    EXPECT_EQ((DialogItemStyle(*ok) & BS_TYPEMASK), BS_DEFPUSHBUTTON);
    const CDialogItemTemplate* edit = t->FindItem(1210);
    ASSERT_NE(edit, nullptr);
    EXPECT_EQ(edit->x, 12);
    EXPECT_EQ(edit->y, 46);
    EXPECT_EQ(edit->cx, 158);
    EXPECT_EQ(edit->cy, 12);
    EXPECT_TRUE(DialogItemStyle(*edit) & WS_BORDER);
    EXPECT_TRUE(DialogItemStyle(*edit) & ES_AUTOHSCROLL);
    EXPECT_EQ(AfxFindDialogTemplate(4), nullptr);
}

TEST(DialogTemplates, NotStyleHidesAControl)
{
    // The closing WS_VISIBLE is the style to take away. The item names neither WS_CHILD nor
    // WS_TABSTOP, yet both are expected below, so DialogItemStyle must supply them.
    CDialogItemTemplate item{1125, CtlKind::PushButton, "&Apply", 25, 78, 50, 14, 0, WS_VISIBLE};
    const DWORD style = DialogItemStyle(item);
    EXPECT_FALSE(style & WS_VISIBLE);
    EXPECT_TRUE(style & WS_CHILD);
    EXPECT_TRUE(style & WS_TABSTOP);
}

TEST(DialogTemplates, ControlIdsAreUniqueWithinATemplate)
{
    for (const CDialogTemplate& t : StandardDialogTemplates()) {
        // A fresh set for each template lets different dialogs share an id such as IDOK.
        std::set<UINT> seen;
        for (const CDialogItemTemplate& item : t.items) {
            // IDC_STATIC may repeat within a dialog, so it is left out.
            if (item.id != IDC_STATIC)
                EXPECT_TRUE(seen.insert(item.id).second) << t.id << " " << item.id;
        }
    }
}

TEST(DialogTemplates, RunTimeTemplateReplacesBuiltIn)
{
    // Registration takes a pointer, and static storage keeps the template alive however long that
    // pointer is held.
    static const CDialogTemplate mine{344, "Mine", 0, 0, 10, 10};
    AfxRegisterDialogTemplate(&mine);
    EXPECT_STREQ(AfxFindDialogTemplate(344)->caption, "Mine");
    AfxUnregisterDialogTemplate(344);
    EXPECT_STREQ(AfxFindDialogTemplate(344)->caption, "Fill In Blank");
}

TEST(Menus, MainMenuHoldsTheApplicationCommands)
{
    const CMenuTemplate* menu = AfxFindMenuTemplate(IDR_MAINFRAME);
    ASSERT_NE(menu, nullptr);
    // front() on an empty vector is undefined, so this check has to stop the test.
    ASSERT_FALSE(menu->items.empty());
    const CMenuItemTemplate& file = menu->items.front();
    EXPECT_TRUE(file.IsPopup());
    EXPECT_STREQ(file.text, "&File");
    EXPECT_EQ(file.items.front().id, ID_FILE_NEW);
    EXPECT_STREQ(file.items.front().text, "&New Card...\tCtrl+N");
}

TEST(Accelerators, UndoHasBothKeys)
{
    const CAcceleratorTable* table = AfxFindAcceleratorTable(IDR_MAINFRAME);
    ASSERT_NE(table, nullptr);
    int undo = 0;
    for (const CAccelEntry& e : table->entries) {
        if (e.cmd == ID_EDIT_UNDO)
            ++undo;
    }
    EXPECT_EQ(undo, 2);
}

TEST(Cursors, EveryProgramCursorIsACompiledInPicture)
{
    AfxInitResources();
    struct Case {
        UINT id;
        int x, y;
    };
    const Case cases[] = {{103, 24, 13}, {331, 15, 15}, {175, 15, 15}, {176, 15, 15},
                          {177, 0, 0},   {1020, 12, 11}, {1021, 14, 8}};
    for (const Case& c : cases) {
        const CCursorResource* cur = AfxFindCursorResource(c.id);
        ASSERT_NE(cur, nullptr) << c.id;
        EXPECT_EQ(cur->xHotSpot, c.x) << c.id;
        EXPECT_EQ(cur->yHotSpot, c.y) << c.id;
        QImage image(QString::fromLatin1(cur->path));
        ASSERT_FALSE(image.isNull()) << c.id;
        EXPECT_EQ(image.size(), QSize(32, 32)) << c.id;
    }
    // The arrow is a system cursor and is expected to have no entry in this table.
    EXPECT_EQ(AfxFindCursorResource(IDC_ARROW), nullptr);
    EXPECT_TRUE(QFile::exists(QString::fromStdString(AfxIconResourcePath(IDR_MAINFRAME))));
}

// The bars' pictures: every button of a strip shows a picture of its own
// (no two alike within a strip, none a bare tile), legible at its size.
TEST(BarPictures, EachButtonShowsItsOwnPicture)
{
    AfxInitResources();
    struct Strip {
        const char* name;
        int width;
        int height;
        std::vector<int> blanks; // places the combo boxes and colour button cover
    };
    const Strip strips[] = {
        {"199", 16, 15, {8, 9, 10}}, {"131", 30, 30, {}}, {"204", 32, 32, {}}, {"235", 30, 30, {}},
        {"236", 30, 30, {}},         {"237", 30, 30, {}}, {"238", 30, 30, {}}, {"205", 30, 30, {}},
    };
    for (const Strip& s : strips) {
        const QImage strip(QStringLiteral(":/res/bitmaps/%1.png").arg(QLatin1String(s.name)));
        ASSERT_FALSE(strip.isNull()) << s.name;
        ASSERT_EQ(strip.height(), s.height) << s.name;
        // A width that is no whole multiple would leave a partial button that the division below
        // silently drops.
        ASSERT_EQ(strip.width() % s.width, 0) << s.name;
        std::vector<QImage> pictures;
        for (int i = 0; i < strip.width() / s.width; ++i) {
            if (std::find(s.blanks.begin(), s.blanks.end(), i) != s.blanks.end())
                continue;
            // Without an alpha channel, pixels compare by colour alone.
            const QImage picture = strip.copy(i * s.width, 0, s.width, s.height).convertToFormat(QImage::Format_RGB32);
            // A picture, not a tile: several colours, and a tenth of its
            // pixels or more differ from the tile's own colour.
            const QRgb tileColour = picture.pixel(1, 1);
            int drawn = 0;
            for (int y = 0; y < picture.height(); ++y)
                for (int x = 0; x < picture.width(); ++x)
                    drawn += picture.pixel(x, y) != tileColour ? 1 : 0;
            // Scaling by ten keeps the tenth in whole numbers: a 16 by 15 button has 240 pixels,
            // so 24 drawn ones pass and 23 fail.
            EXPECT_GE(drawn * 10, picture.width() * picture.height()) << s.name << " button " << i;
            for (size_t j = 0; j < pictures.size(); ++j)
                EXPECT_NE(picture, pictures[j]) << s.name << " button " << i << " looks like another";
            // Added only after the comparison, so a picture never meets itself and each pair is
            // compared once.
            pictures.push_back(picture);
        }
    }
}
