// The editing view's insertion: the insert commands on a page, the element
// waiting to be drawn and what drops it, clip-art from a file and dragged
// from the clip-art list, and the right-button context menus.

#include "ViewTestSupport.h"

#include "CArtListBox.h"
#include "CClipart.h"
#include "CCmdUI.h"
#include "CGroup.h"
#include "CHeadline.h"
#include "CMenu.h"
#include "CPaperStyle1.h"
#include "CPolygon.h"
#include "CProject.h"
#include "CText.h"
#include "CUiSeam.h"
#include "CViewDropTarget.h"
#include "ProcessValues.h"
#include "ResourceIds.h"
#include "ScopedSettings.h"
#include "UnitConversion.h"
#include "ViewStrings.h"
#include "WinPath.h"

#include <QAbstractScrollArea>
#include <QApplication>
#include <QDir>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QScrollBar>
#include <QTest>

#include <cmath>
#include <functional>

namespace {

constexpr COLORREF kMarker = RGB(255, 0, 255);

// A placeable metafile of one inch square (100 units per inch) that draws a
// rectangle: the 22-byte placeable header, the 9-word header, the window
// origin and extent, the rectangle and the end record.
Bytes PlaceableMetafile()
{
    Golden g;
    g.Dword(0x9AC6CDD7).Word(0);                    // key, handle
    g.Word(0).Word(0).Word(100).Word(100);          // bounding box
    g.Word(100).Dword(0);                           // units per inch, reserved
    const unsigned words[] = {0xCDD7, 0x9AC6, 0, 0, 0, 100, 100, 100, 0, 0};
    unsigned sum = 0;
    for (unsigned w : words)
        sum ^= w;
    g.Word(sum);                                    // checksum of the ten words
    g.Word(1).Word(9).Word(0x0300).Dword(29).Word(0).Dword(7).Word(0);
    g.Dword(5).Word(0x020B).Word(0).Word(0);        // window origin
    g.Dword(5).Word(0x020C).Word(100).Word(100);    // window extent
    g.Dword(7).Word(0x041B).Word(90).Word(90).Word(10).Word(10); // rectangle
    g.Dword(3).Word(0);                             // end
    return g.bytes();
}

// A 2 by 2 PNG of red and green pixels: the signature, the header chunk
// (2 x 2, 8-bit RGB), the compressed rows and the end chunk, each chunk with
// its CRC.
Bytes TinyPng()
{
    return Bytes{0x89, 0x50, 0x4E, 0x47, 0x0D, 0x0A, 0x1A, 0x0A,                         // signature
                 0x00, 0x00, 0x00, 0x0D, 0x49, 0x48, 0x44, 0x52, 0x00, 0x00, 0x00, 0x02, // IHDR
                 0x00, 0x00, 0x00, 0x02, 0x08, 0x02, 0x00, 0x00, 0x00, 0xFD, 0xD4, 0x9A, 0x73,
                 0x00, 0x00, 0x00, 0x11, 0x49, 0x44, 0x41, 0x54, 0x78, 0x9C, 0x63, 0xF8, // IDAT
                 0xCF, 0xC0, 0xC0, 0xD0, 0xC0, 0xC0, 0x00, 0xA1, 0x00, 0x18, 0x7B, 0x02, 0xFF,
                 0xB1, 0x79, 0xDB, 0xCD,
                 0x00, 0x00, 0x00, 0x00, 0x49, 0x45, 0x4E, 0x44, 0xAE, 0x42, 0x60, 0x82}; // IEND
}

CFileDialogRequest s_request;
CString s_folderAtDialog;
CString s_answer;
int s_dialogs = 0;
BOOL RecordingRunner(const CFileDialogRequest& request, CString& chosen)
{
    s_request = request;
    s_folderAtDialog = GetCurrentDirectoryPath();
    ++s_dialogs;
    chosen = s_answer;
    return !s_answer.IsEmpty();
}

class InsertFixture : public ViewFixture {
protected:
    void SetUp() override
    {
        ViewFixture::SetUp();
        CUiSeam::Reset();
        m_newShell = IsNewShell();
        m_art = ScratchPath("art");
        QDir().mkpath(QString::fromStdString(LinuxPath(m_art)));
        WriteBytes(LinuxPath(m_art + "\\rose.wmf"), PlaceableMetafile());
        WriteBytes(LinuxPath(m_art + "\\leaf.png"), TinyPng());
    }
    void TearDown() override
    {
        SetNewShell(m_newShell ? 1 : 0);
        CUiSeam::Reset();
        ViewFixture::TearDown();
    }
    // The hand-written card (its front is 4.25 by 5.5 inches) at Fit To.
    CProject* OpenCard()
    {
        const CString path = ScratchPath("card.crd");
        WriteBytes(LinuxPath(path), CardFileBytes());
        EXPECT_TRUE(m_view->OpenProjectFile(CFilename(path)));
        m_view->OnZoomFitTo();
        return m_view->GetCurrentPage();
    }
    bool Enabled(UINT id)
    {
        CCmdUI state;
        state.m_nID = id;
        m_view->OnCmdMsg(id, CN_UPDATE_COMMAND_UI, &state, nullptr);
        return bool(state.m_bEnabled);
    }
    static CPageElement* Top(CProject* page) { return page->GetElementAt(page->GetElementCount() - 1); }
    // Page pixels per inch at the current zoom.
    double Scale() { return m_view->GetPixelsPerInch().cy * m_view->GetZoomFactor(); }
    // The client point over a page point given in inches.
    CPoint ClientAt(double x, double y)
    {
        const CPoint origin = OriginInClient();
        return CPoint(origin.x + int(std::lround(x * Scale())), origin.y + int(std::lround(y * Scale())));
    }
    void Mouse(QWidget* widget, QEvent::Type type, Qt::MouseButton button, const CPoint& at)
    {
        const QPointF local(at.x, at.y);
        QMouseEvent event(type, local, widget->mapToGlobal(local), button,
                          type == QEvent::MouseButtonRelease ? Qt::NoButton : Qt::MouseButtons(button), Qt::NoModifier);
        QApplication::sendEvent(widget, &event);
    }
    void RightClick(const CPoint& at)
    {
        Mouse(m_view->m_hWnd, QEvent::MouseButtonPress, Qt::RightButton, at);
        Mouse(m_view->m_hWnd, QEvent::MouseButtonRelease, Qt::RightButton, at);
    }
    // Whether the item of the context menu last shown is greyed.
    bool Greyed(UINT id)
    {
        CMenu* popup = m_view->m_pContextMenu->GetSubMenu(m_view->m_nContextMenu);
        return (popup->GetMenuState(id, MF_BYCOMMAND) & MF_GRAYED) != 0;
    }
    size_t MenusShown()
    {
        size_t n = 0;
        for (const CSeamRequest& r : CUiSeam::Requests())
            n += r.kind == SeamKind::PopupMenu;
        return n;
    }

    BOOL m_newShell = FALSE;
    CString m_art;
};

} // namespace

TEST_F(InsertFixture, NewElementsArePartsOfThePageHeightCentredOnTopAndSelected)
{
    SetNewShell(1);
    CProject* page = OpenCard();
    ASSERT_NE(page, nullptr);
    ASSERT_EQ(page->GetFrameRect().Height(), 5.5);
    const double s = 11.0 / 9.0;
    struct Case {
        UINT command;
        const CRuntimeClass* kind;
        double width;
    };
    const Case cases[] = {
        {ID_INSERT_SQUARE, RUNTIME_CLASS(CSquare), s},
        {ID_INSERT_TRIANGLE, RUNTIME_CLASS(CTriangle), s},
        {ID_INSERT_LINE, RUNTIME_CLASS(CLine), s},
        {ID_INSERT_SHAPE_TEXT, RUNTIME_CLASS(CHeadline), 2 * s},
    };
    // An earlier change's undo record survives the inserts.
    m_view->m_undo.TakeSnapshot(*page);
    m_view->m_undo.m_nUndoKind = kUndoChange;
    const int undoCopies = m_view->m_undo.CountElements();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.command);
        EXPECT_TRUE(Enabled(c.command));
        m_view->ClearModified();
        const int before = page->GetElementCount();
        m_view->SendMessage(WM_COMMAND, c.command, 0);
        ASSERT_EQ(page->GetElementCount(), before + 1);
        CPageElement* added = Top(page);
        EXPECT_TRUE(added->IsKindOf(c.kind));
        const CDoubleRect frame = added->GetFrameRect();
        EXPECT_NEAR(frame.Width(), c.width, 1e-9);
        EXPECT_NEAR(frame.Height(), s, 1e-9);
        EXPECT_NEAR(added->GetPosition().x + c.width / 2, 4.25 / 2, 1e-9);
        EXPECT_NEAR(added->GetPosition().y + s / 2, 5.5 / 2, 1e-9);
        EXPECT_EQ(m_view->m_selection.CountElements(), 1);
        EXPECT_EQ(m_view->m_selection.GetFirst(), added);
        EXPECT_EQ(m_view->m_nMouseState, 3);
        EXPECT_TRUE(m_view->IsModified());
        EXPECT_EQ(m_view->m_undo.CountElements(), undoCopies) << "an insert makes no undo record";
        EXPECT_EQ(m_view->m_undo.m_nUndoKind, kUndoChange);
    }
    auto* headline = static_cast<CHeadline*>(Top(page));
    EXPECT_EQ(headline->GetText(), CString("Shape Text"));

    // A text fits its content and the next insert lies above it.
    m_view->m_strFaceName = "Times New Roman";
    m_view->m_nPointSize = 36;
    m_view->OnInsertText();
    auto* text = dynamic_cast<CText*>(Top(page));
    ASSERT_NE(text, nullptr);
    EXPECT_EQ(text->GetText(), CString("Text"));
    EXPECT_EQ(text->GetFaceName(), CString("Times New Roman"));
    EXPECT_EQ(text->GetPointSize(), 36);
    m_view->OnInsertSquare();
    EXPECT_EQ(page->GetElementAt(page->GetElementCount() - 2), text) << "two inserts stack";
}

TEST_F(InsertFixture, TheInsertCommandsNeedAnEditablePageAndTheirShell)
{
    CProject* page = OpenCard();
    ASSERT_NE(page, nullptr);
    SetNewShell(0);
    EXPECT_FALSE(Enabled(ID_INSERT_SHAPE_TEXT)) << "the old shell has no shaped text";
    EXPECT_TRUE(Enabled(ID_INSERT_TEXT));
    EXPECT_FALSE(Enabled(ID_INSERT_SYMBOL)) << "a symbol goes on a card's back only";
    EXPECT_TRUE(Enabled(ID_INSERT_CLIPART));
    // A paper that may not be edited takes no new element.
    ASSERT_NE(page->GetPaperStyle(), nullptr);
    page->GetPaperStyle()->m_bEditable = FALSE;
    for (UINT id : {ID_INSERT_TEXT, ID_INSERT_SQUARE, ID_INSERT_CLIPART})
        EXPECT_FALSE(Enabled(id)) << id;
    page->GetPaperStyle()->m_bEditable = TRUE;
    m_view->ReplaceProject(nullptr);
    for (UINT id : {ID_INSERT_TEXT, ID_INSERT_SQUARE, ID_INSERT_TRIANGLE, ID_INSERT_LINE, ID_INSERT_SYMBOL})
        EXPECT_FALSE(Enabled(id)) << id;
    m_view->OnInsertSquare();
    m_view->OnInsertText();
    EXPECT_EQ(m_view->GetCurrentPage(), nullptr);

    // Without a page Insert Clip-Art stays offered but asks for nothing.
    EXPECT_TRUE(Enabled(ID_INSERT_CLIPART));
    const FileDialogRunner previous = SetFileDialogRunner(&RecordingRunner);
    s_dialogs = 0;
    s_answer = m_art + "\\rose.wmf";
    m_view->OnInsertClipart();
    m_view->SendMessage(WM_COMMAND, ID_CLIPART_BROWSE, 0);
    CFilename rose(m_art + "\\rose.wmf");
    POINT screen{10, 10};
    m_view->DropClipart(&rose, &screen);
    SetFileDialogRunner(previous);
    EXPECT_EQ(s_dialogs, 0);
    EXPECT_EQ(m_view->GetCurrentPage(), nullptr);
}

TEST_F(InsertFixture, AWaitingElementIsDroppedByKeysCommandsScrollsAndRightPresses)
{
    ScopedSettings keep{{"Debug", "PWYInserts"}};
    WriteProfileInt("Debug", "PWYInserts", 1);
    CProject* page = OpenCard();
    ASSERT_NE(page, nullptr);
    m_host->show();
    m_view->OnZoom150(); // the page exceeds the view: the scroll bars show
    const int before = page->GetElementCount();
    QScrollBar* bar = m_view->m_hWnd->findChild<QScrollBar*>(QStringLiteral("vm_vbar"));
    ASSERT_NE(bar, nullptr);
    ASSERT_TRUE(bar->isVisible());
    struct Case {
        const char* what;
        std::function<void()> act;
    };
    const Case cases[] = {
        {"a key",
         [&] {
             QKeyEvent key(QEvent::KeyPress, Qt::Key_A, Qt::NoModifier, QStringLiteral("a"));
             QApplication::sendEvent(m_view->m_hWnd, &key);
         }},
        {"a command", [&] { m_view->SendMessage(WM_COMMAND, ID_VIEW_ZOOM_150, 0); }},
        {"a scroll", [&] { Mouse(bar, QEvent::MouseButtonPress, Qt::LeftButton, CPoint(5, bar->height() - 30)); }},
        {"a right press",
         [&] {
             CUiSeam::QueueAnswer(0, SeamKind::PopupMenu);
             RightClick(CPoint(5, 5));
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        m_view->OnInsertText();
        ASSERT_NE(m_view->m_pPendingInsert, nullptr);
        EXPECT_TRUE(m_view->m_pPendingInsert->IsKindOf(RUNTIME_CLASS(CText)));
        EXPECT_EQ(m_view->m_nMouseState, 8);
        EXPECT_EQ(page->GetElementCount(), before) << "nothing on the page yet";
        c.act();
        EXPECT_EQ(m_view->m_pPendingInsert, nullptr);
        EXPECT_EQ(page->GetElementCount(), before);
    }
    Mouse(bar, QEvent::MouseButtonRelease, Qt::LeftButton, CPoint(5, bar->height() - 30));

    // A left drag's band places it, converted to inches.
    m_view->OnInsertSquare();
    const RECT band{30, 40, 150, 100};
    m_view->PlacePendingInsert(&band);
    EXPECT_EQ(m_view->m_pPendingInsert, nullptr);
    ASSERT_EQ(page->GetElementCount(), before + 1);
    CPageElement* placed = Top(page);
    EXPECT_TRUE(placed->IsKindOf(RUNTIME_CLASS(CSquare)));
    EXPECT_NEAR(placed->GetPosition().x, 30 / Scale(), 1e-9);
    EXPECT_NEAR(placed->GetPosition().y, 40 / Scale(), 1e-9);
    EXPECT_NEAR(placed->GetFrameRect().Width(), 120 / Scale(), 1e-9);
    EXPECT_NEAR(placed->GetFrameRect().Height(), 60 / Scale(), 1e-9);
    EXPECT_EQ(m_view->m_selection.GetFirst(), placed);
    EXPECT_TRUE(m_view->IsModified());
}

TEST_F(InsertFixture, InsertClipArtAsksInTheLastClipartFolderWithThePictureFilter)
{
    ScopedSettings keep{{"Settings", "ClipartDir"}};
    WriteProfileString("Settings", "ClipartDir", m_art);
    CProject* page = OpenCard();
    ASSERT_NE(page, nullptr);
    const FileDialogRunner previous = SetFileDialogRunner(&RecordingRunner);
    s_answer = m_art + "\\leaf.png";
    m_view->ClearModified();
    m_view->SendMessage(WM_COMMAND, ID_INSERT_CLIPART, 0);
    SetFileDialogRunner(previous);
    EXPECT_EQ(s_request.strTitle, CString("Insert Clipart"));
    EXPECT_EQ(s_request.strDefExt, CString("wmf"));
    EXPECT_EQ(s_request.strFilter, CString(kPictureFilter));
    int bars = 0;
    for (int i = 0; i < s_request.strFilter.GetLength(); ++i)
        bars += s_request.strFilter[i] == '|';
    EXPECT_EQ(bars, 2 * 14 + 1) << "fourteen pairs and the closing bar";
    EXPECT_EQ(CFilename(s_folderAtDialog).GetPath(), CFilename(m_art).GetPath());
    auto* picture = dynamic_cast<CClipart*>(Top(page));
    ASSERT_NE(picture, nullptr);
    EXPECT_EQ(CFilename(picture->GetText()).GetFileName(), CString("leaf.png"));
    EXPECT_EQ(m_view->m_selection.GetFirst(), picture);
    EXPECT_TRUE(m_view->IsModified());
}

// A picture the clip-art list cannot read is said once the list's paint is
// over: a box's own loop run inside the paint would leave the list half
// painted under it, its painter open.
TEST_F(InsertFixture, APictureTheListCannotReadIsSaidOnceItsPaintIsOver)
{
    ScopedSettings keep{{"Preference", "WarnMissingClipart"}};
    WriteProfileInt("Preference", "WarnMissingClipart", 1);
    const CString folder = ScratchPath("torn");
    QDir().mkpath(QString::fromStdString(LinuxPath(folder)));
    // A placeable metafile's key and nothing after it.
    WriteBytes(LinuxPath(folder + "\\torn.wmf"), Bytes{0xD7, 0xCD, 0xC6, 0x9A, 0x00, 0x00});
    int shown = 0;
    bool duringPaint = false;
    AfxQueueMessageBoxHandler([&](const CString&, UINT type, UINT) {
        ++shown;
        duringPaint = duringPaint || AfxIsPaintUnderWay();
        return AfxDefaultMessageBoxAnswer(type);
    });
    CArtListBox list;
    list.SetStyle(0, 0);
    ASSERT_TRUE(list.Create(WS_CHILD | WS_VISIBLE | WS_VSCROLL | LBS_OWNERDRAWVARIABLE | LBS_HASSTRINGS | LBS_NOTIFY |
                                LBS_NOINTEGRALHEIGHT,
                            CRect(645, 0, 735, 400), m_parent, 104));
    ASSERT_EQ(list.FillFromFolder(folder, "wmf"), 1);
    m_host->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(m_host));
    for (int i = 0; i < 5 && shown == 0; ++i)
        QTest::qWait(20);
    list.DestroyWindow();
    EXPECT_EQ(shown, 1);
    EXPECT_FALSE(duringPaint);
}

TEST_F(InsertFixture, APictureDraggedFromTheClipartListLandsUnderThePointer)
{
    ScopedSettings keep{{"Preference", "WarnMissingClipart"}};
    CProject* page = OpenCard();
    ASSERT_NE(page, nullptr);
    m_view->OnZoom150();
    m_view->ScrollToPosition(CPoint(40, 60));
    ASSERT_EQ(m_view->GetScrollPosition(), CPoint(40, 60));

    // The list beside the view, as the clip-art bar holds it.
    CArtListBox list;
    list.SetStyle(0, 0);
    ASSERT_TRUE(list.Create(WS_CHILD | WS_VISIBLE | WS_VSCROLL | LBS_OWNERDRAWVARIABLE | LBS_HASSTRINGS |
                                LBS_NOTIFY | LBS_NOINTEGRALHEIGHT,
                            CRect(645, 0, 735, 400), m_parent, 104));
    ASSERT_EQ(list.FillFromFolder(m_art, "wmf"), 1);
    CArtDropTarget* previousTarget = g_pArtDropTarget;
    g_pArtDropTarget = &ViewDropTarget();
    m_host->show();

    // Every pixel of the page picture marked, to see which ones are drawn again.
    m_view->m_pPageBitmap->Image().fill(QColor(255, 0, 255));
    const int before = page->GetElementCount();
    const CPoint drop = ClientAt(2.0, 2.5);
    CPoint inList(drop);
    m_view->ClientToScreen(&inList);
    list.ScreenToClient(&inList);
    // The list's items take the mouse in its viewport.
    auto* area = qobject_cast<QAbstractScrollArea*>(list.m_hWnd);
    QWidget* items = area ? area->viewport() : list.m_hWnd;
    Mouse(items, QEvent::MouseButtonPress, Qt::LeftButton, CPoint(20, 10));
    for (int i = 1; i <= 3; ++i)
        Mouse(items, QEvent::MouseMove, Qt::LeftButton, CPoint(20 - 200 * i, 10 + 40 * i));
    // A drag is told from a click by the item paints since the press, which
    // the offscreen screen does not make.
    g_nArtDragCount = 3;
    Mouse(items, QEvent::MouseButtonRelease, Qt::LeftButton, inList);
    g_pArtDropTarget = previousTarget;
    list.DestroyWindow();

    ASSERT_EQ(page->GetElementCount(), before + 1);
    auto* picture = dynamic_cast<CClipart*>(Top(page));
    ASSERT_NE(picture, nullptr);
    EXPECT_EQ(CFilename(picture->GetText()).GetFileName(), CString("rose.wmf"));
    const double s = 5.5 * 2 / 9;
    EXPECT_NEAR(picture->GetFrameRect().Width(), s, 1e-9);
    EXPECT_NEAR(picture->GetFrameRect().Height(), s, 1e-9);
    EXPECT_NEAR(picture->GetPosition().x, 2.0, 1.0 / Scale());
    EXPECT_NEAR(picture->GetPosition().y, 2.5, 1.0 / Scale());
    EXPECT_EQ(m_view->m_selection.GetFirst(), picture);
    EXPECT_EQ(m_view->m_nMouseState, 3);
    EXPECT_TRUE(m_view->IsModified());

    // Only the picture's rectangle (widened by two pixels left and up) was
    // drawn again.
    CRect bounds;
    picture->GetBoundingRect(&bounds);
    const CRect redrawn(bounds.left - 2, bounds.top - 2, bounds.right, bounds.bottom);
    const QImage& image = m_view->m_pPageBitmap->Image();
    int insideDrawn = 0;
    int outsideDrawn = 0;
    for (int y = 0; y < image.height(); y += 3) {
        for (int x = 0; x < image.width(); x += 3) {
            const bool drawn = image.pixel(x, y) != QColor(255, 0, 255).rgb();
            if (redrawn.PtInRect(CPoint(x, y)))
                insideDrawn += drawn;
            else
                outsideDrawn += drawn;
        }
    }
    EXPECT_GT(insideDrawn, 0);
    EXPECT_EQ(outsideDrawn, 0);
}

TEST_F(InsertFixture, TheRightButtonOpensTheMenuOfWhatLiesUnderIt)
{
    CProject* page = OpenCard();
    ASSERT_NE(page, nullptr);
    CPageElement* square = page->GetElementAt(0); // (1, 1) to (2, 2)
    auto* other = new CSquare;
    other->SetFrameRect(CDoubleRect(2.5, 3, 3.5, 4));
    page->AddElement(other);
    auto* group = new CGroup;
    group->SetFrameRect(CDoubleRect(0.2, 4.2, 1.2, 5.2));
    page->AddElement(group);
    m_view->RefreshAll();

    // An unselected element among selected ones is selected alone.
    m_view->m_selection.SelectOnly(other);
    m_view->m_selection.Add(group);
    CUiSeam::QueueAnswer(0, SeamKind::PopupMenu);
    RightClick(ClientAt(1.5, 1.5));
    ASSERT_EQ(MenusShown(), 1u);
    EXPECT_EQ(m_view->m_nContextMenu, 0);
    EXPECT_EQ(m_view->m_selection.CountElements(), 1);
    EXPECT_EQ(m_view->m_selection.GetFirst(), square);
    EXPECT_TRUE(Greyed(ID_EDIT_GROUP));
    EXPECT_TRUE(Greyed(ID_EDIT_UNGROUP));
    EXPECT_FALSE(Greyed(ID_EDIT_ELEMENT));
    EXPECT_TRUE(Greyed(ID_EDIT_PASTE)) << "the clipboard is empty";
    EXPECT_TRUE(Greyed(ID_EDIT_UNDO)) << "the undo buffer is empty";
    EXPECT_EQ(m_view->m_nMouseState, 3);

    // A group on its own may be ungrouped.
    CUiSeam::QueueAnswer(0, SeamKind::PopupMenu);
    RightClick(ClientAt(0.7, 4.7));
    EXPECT_EQ(m_view->m_selection.GetFirst(), group);
    EXPECT_FALSE(Greyed(ID_EDIT_UNGROUP));

    // A selected one among several keeps them; Paste and Undo follow what
    // the clipboard and the undo buffer hold.
    m_view->m_selection.SelectOnly(square);
    m_view->m_selection.Add(other);
    m_view->m_clipboard.Add(square->Clone());
    m_view->m_undo.TakeSnapshot(*page);
    CUiSeam::QueueAnswer(0, SeamKind::PopupMenu);
    RightClick(ClientAt(3, 3.5));
    EXPECT_EQ(m_view->m_nContextMenu, 0);
    EXPECT_EQ(m_view->m_selection.CountElements(), 2);
    EXPECT_TRUE(Greyed(ID_EDIT_ELEMENT));
    EXPECT_TRUE(Greyed(ID_EDIT_UNGROUP));
    EXPECT_FALSE(Greyed(ID_EDIT_GROUP));
    EXPECT_FALSE(Greyed(ID_EDIT_PASTE));
    EXPECT_FALSE(Greyed(ID_EDIT_UNDO));
    m_view->m_clipboard.DeleteAllElements();
    m_view->DiscardUndo();

    // Beside every element: the paper menu, or the guide menu near a guide.
    m_view->DeselectAll();
    SetNewShell(0);
    CUiSeam::QueueAnswer(0, SeamKind::PopupMenu);
    RightClick(ClientAt(3.5, 1.0));
    EXPECT_EQ(m_view->m_nContextMenu, 1);
    EXPECT_TRUE(Greyed(ID_INSERT_SHAPE_TEXT)) << "the old shell";
    EXPECT_FALSE(Greyed(ID_INSERT_SYMBOL)) << "the menu's own states only";
    m_view->m_guides.AddGuide(TRUE, 2.75);
    m_view->m_guides.AddGuide(FALSE, 0.5);
    CUiSeam::QueueAnswer(32868 /* Remove Guideline */, SeamKind::PopupMenu);
    RightClick(ClientAt(3.5, 2.85));
    EXPECT_EQ(m_view->m_nContextMenu, 2);
    EXPECT_EQ(m_view->m_guides.GetCount(TRUE), 0) << "the guide clicked near is removed";
    EXPECT_EQ(m_view->m_guides.GetCount(FALSE), 1);

    // A vertex zone, or no project, shows no menu.
    const size_t shown = MenusShown();
    m_view->m_nHitZone = 0x1000 | 2;
    RightClick(ClientAt(1.5, 1.5));
    EXPECT_EQ(m_view->m_nMouseState, 3);
    m_view->m_nHitZone = 0;
    m_view->ReplaceProject(nullptr);
    RightClick(ClientAt(1.5, 1.5));
    EXPECT_EQ(MenusShown(), shown);
}

// Hidden guides are out of reach of the right button: beside the page the
// paper menu opens and no guide is removed; shown again, the first guide in
// reach answers, a horizontal one before a vertical one.
TEST_F(InsertFixture, HiddenGuidesDoNotTakeTheRightButton)
{
    ASSERT_NE(OpenCard(), nullptr);
    m_view->DeselectAll();
    m_view->m_guides.AddGuide(TRUE, 2.72);
    m_view->m_guides.AddGuide(FALSE, 3.49);
    m_view->m_guides.m_bVisible = 0;
    CUiSeam::QueueAnswer(32868 /* Remove Guideline */, SeamKind::PopupMenu);
    RightClick(ClientAt(3.5, 2.8));
    EXPECT_EQ(m_view->m_nContextMenu, 1) << "the paper menu";
    EXPECT_EQ(m_view->m_guides.GetCount(TRUE), 1);
    EXPECT_EQ(m_view->m_guides.GetCount(FALSE), 1);
    m_view->m_guides.m_bVisible = 1;
    CUiSeam::QueueAnswer(32868 /* Remove Guideline */, SeamKind::PopupMenu);
    RightClick(ClientAt(3.5, 2.8));
    EXPECT_EQ(m_view->m_nContextMenu, 2);
    EXPECT_EQ(m_view->m_guides.GetCount(TRUE), 0) << "the horizontal guide answers first, though farther";
    EXPECT_EQ(m_view->m_guides.GetCount(FALSE), 1);
}

TEST_F(InsertFixture, EditAsksTheSelectedElementToEditItself)
{
    CProject* page = OpenCard();
    ASSERT_NE(page, nullptr);
    auto* picture = new CClipart(m_art + "\\rose.wmf");
    picture->SetFrameRect(CDoubleRect(0, 0, 1, 1));
    page->AddElement(picture);
    EXPECT_FALSE(Enabled(ID_EDIT_ELEMENT));
    m_view->m_selection.SelectOnly(picture);
    EXPECT_TRUE(Enabled(ID_EDIT_ELEMENT));
    const FileDialogRunner previous = SetFileDialogRunner(&RecordingRunner);
    s_answer = m_art + "\\leaf.png";
    m_view->SendMessage(WM_COMMAND, ID_EDIT_ELEMENT, 0);
    SetFileDialogRunner(previous);
    EXPECT_EQ(s_request.strTitle, CString("Choose Clipart File"));
    EXPECT_EQ(CFilename(picture->GetText()).GetFileName(), CString("leaf.png"));
}

TEST_F(InsertFixture, TheEnvelopeCommandSaysItIsNotImplemented)
{
    m_view->NewDefaultCard();
    EXPECT_FALSE(Enabled(ID_NOT_IMPLEMENTED)) << "the front";
    m_view->SwitchToPage(3, FALSE);
    EXPECT_TRUE(Enabled(ID_NOT_IMPLEMENTED)) << "the envelope";
    const int before = m_view->GetCurrentPage()->GetElementCount();
    m_view->SendMessage(WM_COMMAND, ID_NOT_IMPLEMENTED, 0);
    ASSERT_EQ(AfxGetMessageBoxLog().size(), 1u);
    EXPECT_EQ(AfxGetMessageBoxLog()[0].text, CString("Not implemented"));
    EXPECT_EQ(AfxGetMessageBoxLog()[0].type & MB_TYPEMASK, UINT(MB_OK));
    for (UINT id : {ID_INSERT_CIRCLE, ID_INSERT_BLANKS}) {
        EXPECT_TRUE(Enabled(id));
        m_view->SendMessage(WM_COMMAND, id, 0);
    }
    EXPECT_EQ(m_view->GetCurrentPage()->GetElementCount(), before) << "circles and blanks insert nothing";
}
