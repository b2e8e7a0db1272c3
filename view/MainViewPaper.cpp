// The editing view's paper-style database: one supplier's styles in memory,
// read from and written to its ".sty" file in the program folder, the two
// lookups the projects and the paper bar use, and putting a listed style's
// art on the card.

#include "CMainView.h"
#include "WinPath.h"

#include "CArchive.h"
#include "CClipart.h"
#include "CException.h"
#include "CFile.h"
#include "CGreetingCardPrintProject.h"
#include "CGreetingCardProject.h"
#include "CMainFrame.h"
#include "CPaperStyle1.h"
#include "CProject.h"
#include "DatabaseStreams.h"
#include "DefaultPaperStyles.h"
#include "MessageBox.h"
#include "ProcessValues.h"
#include "Profile.h"
#include "ProjectFiles.h"
#include "ProjectTypeTable.h"
#include "ViewStrings.h"
#include "WinFile.h"

#include <set>
#include <vector>

namespace {

constexpr const char* kPaperDatabaseWord = "paper style database";

class CPaperWaitScope {
public:
    explicit CPaperWaitScope(CCmdTarget* target) : m_target(target) { m_target->BeginWaitCursor(); }
    ~CPaperWaitScope() { m_target->EndWaitCursor(); }
    CPaperWaitScope(const CPaperWaitScope&) = delete;
    CPaperWaitScope& operator=(const CPaperWaitScope&) = delete;

private:
    CCmdTarget* m_target;
};

void ReportPaperDatabase(UINT nID, const CString& path)
{
    try {
        CString text;
        text.Format(ViewString(nID), kPaperDatabaseWord, LPCSTR(AfxDisplayPath(path)));
        AfxMessageBox(text, MB_OK | MB_ICONEXCLAMATION);
    } catch (CException* e) {
        e->Delete();
    }
}

// A name the loader accepts: a plain file name (no folder, no drive) that
// ends in ".sty" in any letter case. Names come from cards, so anything else
// must neither be read nor created.
BOOL IsPaperDatabaseName(const CString& name)
{
    if (name.GetLength() <= 4 || name.Find('\\') >= 0 || name.Find('/') >= 0 || name.Find(':') >= 0)
        return FALSE;
    if (PlainDatabaseFileName(name) != name)
        return FALSE;
    CString extension = name.Right(4);
    extension.MakeLower();
    return extension == ".sty";
}

// Reads the stored slot array: its size, then one reference per slot. Every
// slot must name a new paper style or nothing; a slot that names an object
// read before, or an object of another class, ends the read. The styles read
// so far are in *read for the caller to free on failure.
void ReadPaperStyleSlots(CArchive& ar, CObArray& styles, std::vector<CObject*>* read)
{
    const DWORD size = ar.ReadCount();
    // Every slot takes at least its two-byte reference.
    CFile* file = ar.GetFile();
    if (file != nullptr && ULONGLONG(size) * 2 > ULONGLONG(file->GetLength()))
        AfxThrowArchiveException(CArchiveException::endOfFile);
    std::set<CObject*> seen;
    std::vector<CObject*> stored(size, nullptr);
    for (DWORD i = 0; i < size; ++i) {
        CObject* object = ar.ReadObject(RUNTIME_CLASS(CPaperStyle1));
        if (object == nullptr)
            continue;
        if (!seen.insert(object).second)
            AfxThrowArchiveException(CArchiveException::badIndex);
        read->push_back(object);
        stored[i] = object;
    }
    styles.SetSize(int(size), 750);
    for (DWORD i = 0; i < size; ++i)
        styles[int(i)] = stored[i];
}

// The database is taken only when the count lies within the array and
// exactly the styles below it hold a style.
BOOL IsConsistentDatabase(const CObArray& styles, LONG count)
{
    if (count < 0 || count > styles.GetSize())
        return FALSE;
    for (int i = 0; i < styles.GetSize(); ++i) {
        const bool held = styles[i] != nullptr;
        if (held != (i < count))
            return FALSE;
    }
    return TRUE;
}

} // namespace

void CMainView::MapPaperCommands()
{
    MapCommand(ID_TEXT_EFFECTS, &CMainView::OnTextEffects);
    MapUpdateCommandUI(ID_TEXT_EFFECTS, &CMainView::OnUpdateTextEffects);
}

void CMainView::FreePaperStyles()
{
    CPaperWaitScope wait(this);
    // Every slot is visited: after a failed read styles may lie beyond the
    // count.
    for (int i = 0; i < m_arPaperStyles.GetSize(); ++i) {
        delete m_arPaperStyles[i];
        m_arPaperStyles[i] = nullptr;
    }
    m_nPaperStyles = 0;
}

void CMainView::LoadPaperStyles(const CString& name)
{
    CPaperWaitScope wait(this);
    FreePaperStyles();
    if (!IsPaperDatabaseName(name))
        return;
    CFilename file(g_strProgramDir + "\\" + name);
    file.MakeAbsolute();
    const CString path = file.GetPath();
    CFileStatus status;
    if (!CFile::GetStatus(path, status)) {
        CreateDefaultPaperStyles(path);
        return;
    }
    CDatabaseFileIn in(path);
    CDatabaseArchiveIn ar(&in);
    std::vector<CObject*> read;
    try {
        // A file too short for the version word is damaged like any other.
        if (ReadFileVersion(ar, g_dwFileVersion) == 0) {
            ar.Close();
            in.Close();
            return;
        }
        LONG count = 0;
        ar >> count;
        CObArray styles;
        ReadPaperStyleSlots(ar, styles, &read);
        if (!IsConsistentDatabase(styles, count))
            AfxThrowArchiveException(CArchiveException::badIndex);
        ar.Close();
        in.Close();
        m_arPaperStyles.SetSize(styles.GetSize() > 750 ? styles.GetSize() : 750, 750);
        for (int i = 0; i < styles.GetSize(); ++i)
            m_arPaperStyles[i] = styles[i];
        m_nPaperStyles = int(count);
    } catch (CException* e) {
        e->Delete();
        ar.Abort();
        in.Abort();
        for (CObject* object : read)
            delete object;
        m_nPaperStyles = 0;
        ReportPaperDatabase(IDS_VIEW_COULD_NOT_OPEN, path);
    }
}

void CMainView::CreateDefaultPaperStyles(const CString& path)
{
    AppendDefaultPaperStyles(&m_arPaperStyles, &m_nPaperStyles, path);
    SavePaperStyles(path);
}

void CMainView::SavePaperStyles(const CString& path)
{
    CPaperWaitScope wait(this);
    CFileStatus status;
    if (CFile::GetStatus(path, status) && !path.IsEmpty())
        CopyFile(path, path.Left(path.GetLength() - 1) + "1", FALSE);
    // Exactly the styles in use are written; the styles above the count are
    // written as empty references.
    for (int i = m_nPaperStyles; i < m_arPaperStyles.GetSize(); ++i)
        m_arPaperStyles[i] = nullptr;
    // The file is written beside the old one and renamed over it only when
    // complete: a failed save keeps the previous database.
    CDatabaseFileOut out(path);
    CDatabaseArchiveOut ar(&out);
    try {
        WriteFileVersion(ar, g_dwFileVersion);
        const LONG count = m_nPaperStyles;
        ar << count;
        m_arPaperStyles.Serialize(ar);
        ar.Close();
        out.Close();
    } catch (CException* e) {
        e->Delete();
        ar.Abort();
        out.Abort();
        ReportPaperDatabase(IDS_VIEW_COULD_NOT_SAVE, path);
    }
}

BOOL CMainView::PaperStyleFits(const CPaperStyle1* style, const CPaperKind& kind) const
{
    if (style == nullptr || style->m_nCategory != kind.nCategory)
        return FALSE;
    const auto* card = dynamic_cast<const CGreetingCardProject*>(m_pProject);
    // A pre-printed card takes only the unprinted sheets of the first page.
    if (card != nullptr && card->GetFold() == kFoldPreprinted)
        return style->m_nPageIndex == 0 && !style->m_bPrintArt;
    return style->m_nPageIndex == kind.nPageIndex;
}

CPaperStyle1* CMainView::FindPaperStyle(const CString& strName, const CPaperKind& kind)
{
    for (int i = 0; i < m_nPaperStyles && i < m_arPaperStyles.GetSize(); ++i) {
        auto* style = dynamic_cast<CPaperStyle1*>(m_arPaperStyles[i]);
        if (PaperStyleFits(style, kind) && style->m_strName == strName)
            return style;
    }
    return nullptr;
}

CPaperStyle1* CMainView::GetPaperStyle(int n, const CPaperKind& kind)
{
    int found = 0;
    for (int i = 0; i < m_nPaperStyles && i < m_arPaperStyles.GetSize(); ++i) {
        auto* style = dynamic_cast<CPaperStyle1*>(m_arPaperStyles[i]);
        if (!PaperStyleFits(style, kind))
            continue;
        if (found++ == n)
            return style;
    }
    return nullptr;
}

namespace {

// The project's own style; one of its type's default first when it has none.
CPaperStyle1* OwnPaperStyle(CProject* project)
{
    if (project->GetPaperStyle() == nullptr) {
        CPaperStyle1 style;
        SetDefaultPaperStyle(&style, project->GetRuntimeClass());
        project->SetPaperStyle(&style);
    }
    return project->GetPaperStyle();
}

} // namespace

void CMainView::SetPaperStyle(int n)
{
    if (m_pProject == nullptr)
        return;
    if (n < 0)
        n = 0;
    CProject* page = GetCurrentPage();
    if (page == nullptr)
        return;
    // The paper bar lists the styles of the current page's own kind, so the
    // index counts in that kind.
    const CPaperStyle1* own = OwnPaperStyle(page);
    CPaperKind kind;
    kind.nCategory = own->m_nCategory;
    kind.nPageIndex = own->m_nPageIndex;
    const CPaperStyle1* found = GetPaperStyle(n, kind);
    if (found == nullptr)
        return;
    // The style lives in the database, which the steps below never touch;
    // a copy keeps it safe from any reload all the same.
    const CPaperStyle1 style(*found);
    SetModified();
    if (!m_pProject->IsCurrentPage(0))
        AfxMessageBox("The background art for the card has changed.  The front of the card will now be displayed.",
                      MB_OK | MB_ICONINFORMATION);
    m_pProject->GoToPage(0);
    auto* card = dynamic_cast<CGreetingCardProject*>(m_pProject);
    if (card != nullptr && card->GetFold() == kFoldPreprinted) {
        OwnPaperStyle(card);
        CopyPaperStyle(card, &style);
        for (int i = 0; i < card->GetPageCount(); ++i) {
            card->GoToPage(i);
            if (CProject* each = card->GetCurrentPage()) {
                OwnPaperStyle(each);
                CopyPaperStyle(each, &style);
            }
        }
        card->SetFold(kFoldPreprinted);
        card->GoToPage(0);
        if (CProject* front = card->GetCurrentPage())
            front->SetPaperStyle(&style);
        WriteProfileInt("Preference", "ShowBackground", 1);
        if (CProject* current = GetCurrentPage())
            current->AdjustToContent(FALSE);
        RefreshAll();
    } else {
        CProject* front = GetCurrentPage();
        if (front == nullptr)
            return;
        CClipart* picture = nullptr;
        if (style.m_strName != kNoPaperName) {
            picture = new CClipart(style.m_strPicturePath);
            const CDoublePoint position = front->GetPosition();
            CDoubleRect rect = front->GetFrameRect();
            rect.left += position.x;
            rect.right += position.x;
            rect.top += position.y;
            rect.bottom += position.y;
            picture->SetFrameRect(rect);
        }
        front->SetBackgroundPicture(picture);
        CPaperStyle1* frontStyle = OwnPaperStyle(front);
        frontStyle->m_strName = style.m_strName;
        frontStyle->m_strPicturePath = style.m_strPicturePath;
        frontStyle->m_strPartNumber = style.m_strPartNumber;
        frontStyle->m_bPrintArt = style.m_bPrintArt;
        WriteProfileInt("Preference", "ShowBackground", 1);
        RefreshAll();
    }
    if (CMainFrame* frame = GetViewFrame())
        frame->UpdateStatusBar();
}
