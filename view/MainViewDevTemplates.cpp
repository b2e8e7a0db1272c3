// The developer's template tools: storing the open design as a template,
// the walk over every occasion database of the template library, and Gen
// Land, which adds the other folds of each quarter-fold portrait design.

#include "CMainView.h"

#include "CCmdUI.h"
#include "CGreetingCardProject.h"
#include "CPolygon.h"
#include "CProject.h"
#include "CTemplateFilter.h"
#include "CTemplateNameDlg.h"
#include "CTextFieldRequest.h"
#include "DrawUtil.h"
#include "MessageBox.h"
#include "ProcessValues.h"
#include "Profile.h"
#include "UnitConversion.h"
#include "WinFile.h"

#include <vector>

// The layout the inside page is re-laid to: 0 portrait, 1 landscape.
int g_nRelayLayout = 0;

namespace {

// One fold to derive from a design: the fold number for SetFold, the text added to the name, and
// the layout that RelayInsideElement follows.
struct CFoldVariant {
    int fold;
    const char* suffix;
    int layout;
};

// GenerateFoldVariants divides its number of variants by 4, the number of rows here, so a row
// added or removed needs that divisor changed too.
const CFoldVariant kFoldVariants[] = {
    {3, " Trad Portrait", 0},
    {5, "2", 0},
    {1, "3", 1},
    {4, "4", 1},
};

} // namespace

CTemplateDatabaseInfo::~CTemplateDatabaseInfo() = default;

// --- storing a design -------------------------------------------------------------------

void CMainView::SaveAsTemplate(CProject* pProject)
{
    // Takes over the project: each way out of this method either deletes it or puts it in the
    // template table, which is freed at the end. The caller must not use the pointer again.
    if (pProject == nullptr)
        return;
    CString name = pProject->GetName();
    // A design without a name is offered under the text of its "Sentiment1" field, looked for on
    // the current page. If there is no such field the name stays empty and the dialog starts that
    // way.
    if (name.IsEmpty()) {
        CString key = "Sentiment1";
        if (CProject* page = pProject->GetCurrentPage())
            if (CPageElement* verse = page->FindElement(&FindByFieldKey, &key, TRUE))
                name = verse->GetText();
    }
    auto* card = dynamic_cast<CGreetingCardProject*>(pProject);
    CString path;
    CString tone;
    CString volume;
    if (card != nullptr) {
        // Only the front and the inside are stored: every page from the
        // back on goes, the last first.
        for (int i = card->GetPageCount() - 1; i >= 2; --i)
            card->DeletePage(card->GetPage(i));
        // The page shown may have been one of those just deleted, so the card is put back on its
        // front.
        card->GoToPage(0);
        CTemplateNameDlg dialog(nullptr);
        dialog.m_strName = name;
        if (dialog.DoModal() != IDOK) {
            delete pProject;
            return;
        }
        name = dialog.m_strName;
        tone = dialog.m_strTone;
        volume = dialog.m_strVolume;
        // Loads the chosen database into the template table as well as giving its path. The search
        // for the name and the saving below both work on that table.
        path = LoadTemplates(CTemplateFilter(pProject->GetRuntimeClass(), "", -1), dialog.m_strPath);
    } else {
        // Other kinds of project are stored without their paper style and with zero insets, and
        // their database follows from their class and not from the dialog.
        pProject->ApplyPaperStyle(nullptr);
        pProject->SetInsets(CDoubleRect(0, 0, 0, 0));
        CDevTemplateNameDlg dialog(nullptr);
        dialog.m_strName = name;
        if (dialog.DoModal() != IDOK) {
            delete pProject;
            return;
        }
        name = dialog.m_strName;
        path = LoadTemplatesFor(pProject->GetRuntimeClass());
    }
    // A database that could not be read is never written over.
    if (path.IsEmpty()) {
        delete pProject;
        return;
    }
    // The count itself stands for "add at the end". With 12 templates a design of the same name at
    // index 3 makes the target 3, and without one the target stays 12 and the new design becomes
    // the thirteenth.
    int target = m_nTemplates;
    for (int i = 0; i < m_nTemplates; ++i) {
        if (GetTemplate(i)->GetName() != name)
            continue;
        CString question;
        question.Format("Replacing Template: %s", LPCSTR(name));
        if (AfxMessageBox(question, MB_OKCANCEL | MB_ICONINFORMATION) != IDOK) {
            FreeTemplates();
            delete pProject;
            return;
        }
        target = i;
        break;
    }
    pProject->SetName(name);
    pProject->SetTone(tone);
    pProject->SetVolumeName(volume);
    if (target < m_nTemplates) {
        // The old design must be deleted before its slot is overwritten, as the table holds the
        // pointer to it.
        delete m_arTemplates[target];
        m_arTemplates[target] = pProject;
    } else {
        m_arTemplates.SetAtGrow(m_nTemplates++, pProject);
    }
    SaveTemplates(path);
    // Deletes the stored project along with the rest of the table, which is why it has no delete
    // of its own on this road.
    FreeTemplates();
}

void CMainView::OnAddTemplate()
{
    if (m_pProject == nullptr)
        return;
    OnZoom100();
    // A copy is handed over because storing removes pages, changes the name and ends with the
    // project deleted; the open project must come through unchanged.
    SaveAsTemplate(static_cast<CProject*>(m_pProject->Clone()));
    ClearModified();
}

void CMainView::OnUpdateAddTemplate(CCmdUI* pCmdUI)
{
    pCmdUI->Enable(IsDeveloperMode() && m_pProject != nullptr && m_pProject->GetCurrentPageIndex() == 0);
}

// --- the walk over the template library ---------------------------------------------------

void CMainView::ForEachTemplateDatabase(TemplateDatabaseStep pStep, DWORD dwData)
{
    // The steps load databases of their own, so the tables are emptied first. The walk goes
    // through both volumes and calls the step once for each Greets.tpl that exists.
    FreeTemplates();
    FreePaperStyles();
    for (const char* volume : {"everyday\\", "holiday\\"}) {
        const CString folder = g_strProgramDir + "\\Template\\Greets\\" + volume;
        WIN32_FIND_DATA data;
        HANDLE find = FindFirstFile(folder + "*.", &data);
        if (find == INVALID_HANDLE_VALUE)
            continue;
        // The names are taken first, so a step may change the folder.
        std::vector<CString> names;
        do {
            const CString name = data.cFileName;
            if (name != "." && name != "..")
                names.push_back(name);
        } while (FindNextFile(find, &data));
        FindClose(find);
        for (const CString& name : names) {
            CTemplateDatabaseInfo info;
            info.m_strPath = folder + name + "\\Greets.tpl";
            info.m_dwData = dwData;
            if (!FileExists(info.m_strPath))
                continue;
            // A step that gives 0 ends the whole walk, including the second volume. The search
            // handle is already closed by then.
            if (pStep(0, &info) == 0)
                return;
        }
    }
}

// Passes the step on to the view. Without a view it gives 0, which stops the walk at once.
int GenLandStep(int /*nReserved*/, CTemplateDatabaseInfo* pInfo)
{
    return g_pMainView ? g_pMainView->GenerateFoldVariants(0, pInfo) : 0;
}

int AutoTestStep(int /*nReserved*/, CTemplateDatabaseInfo* pInfo)
{
    return g_pMainView ? g_pMainView->AutoTestDatabase(0, pInfo) : 0;
}

void CMainView::OnGenLand() { ForEachTemplateDatabase(&GenLandStep, 0); }

void CMainView::OnUpdateGenLand(CCmdUI* pCmdUI) { pCmdUI->Enable(IsDeveloperMode()); }

void CMainView::OnAutoTest() { ForEachTemplateDatabase(&AutoTestStep, 0); }

// Tied to a profile entry of its own, so this command can be on while developer mode is off, and
// the other way round.
void CMainView::OnUpdateAutoTest(CCmdUI* pCmdUI) { pCmdUI->Enable(GetProfileInt("Debug", "FixDB", 0) != 0); }

int CMainView::AutoTestDatabase(int /*nReserved*/, CTemplateDatabaseInfo* /*pInfo*/) { return 1; }

// Clones each design of fold 0 once for each row of kFoldVariants. The clones wait in a separate
// list, so the loop over the table does not meet them and an unwanted batch can be dropped.
// Designs with another fold are left alone, which also keeps the variants from being varied again
// on a later run.
int CMainView::GenerateFoldVariants(int /*nReserved*/, CTemplateDatabaseInfo* pInfo)
{
    const CString path = pInfo->m_strPath;
    const BOOL readable = !LoadTemplates(CTemplateFilter(RUNTIME_CLASS(CGreetingCardProject), "", -1), path).IsEmpty();
    std::vector<CProject*> variants;
    for (int i = 0; readable && i < m_nTemplates; ++i) {
        auto* design = dynamic_cast<CGreetingCardProject*>(GetTemplate(i));
        if (design == nullptr || design->GetFold() != 0)
            continue;
        for (const CFoldVariant& v : kFoldVariants) {
            auto* variant = static_cast<CGreetingCardProject*>(design->Clone());
            variant->SetFold(v.fold);
            // A design named "Rose" gives "Rose Trad Portrait", "Rose2", "Rose3" and "Rose4".
            variant->SetName(design->GetName() + v.suffix);
            // The layout goes through a global that the element callback reads, so it must be set
            // before the page is re-laid.
            g_nRelayLayout = v.layout;
            RelayInsidePage(variant);
            variants.push_back(variant);
        }
    }
    CString question;
    // Each design gave four variants, so the division turns 12 variants back into 3 designs.
    question.Format("Found %d portrait templates in file: %s\n\nThese will be duplicated three times with the same "
                    "template name with the word 'FF Landscape' and so on appended.",
                    int(variants.size() / 4), LPCSTR(path));
    const int answer = AfxMessageBox(question, MB_OKCANCEL);
    // An unreadable database is never saved, whatever the answer. Declining still gives 1, so the
    // walk goes on to the next database.
    if (answer != IDOK || !readable) {
        for (CProject* variant : variants)
            delete variant;
        FreeTemplates();
        return 1;
    }
    for (CProject* variant : variants) {
        variant->GoToPage(0);
        // The table takes over the clones here, and FreeTemplates deletes them after the save.
        m_arTemplates.SetAtGrow(m_nTemplates++, variant);
    }
    SaveTemplates(path);
    FreeTemplates();
    return 1;
}

// Re-lays page 1 of the card and does nothing for a null card or a missing page. The page
// rectangle is a local passed by address, which holds because the walk ends before this method
// returns.
void RelayInsidePage(CGreetingCardProject* pCard)
{
    CProject* inside = pCard ? pCard->GetPage(1) : nullptr;
    if (inside == nullptr)
        return;
    CDoubleRect page = inside->GetPageRect();
    inside->ForEachElement(&RelayInsideElement, &page);
}

BOOL RelayInsideElement(CPageElement* pElement, void* pPageRect)
{
    const auto* page = static_cast<const CDoubleRect*>(pPageRect);
    // Lines are placed anew as fractions of the page, whatever their old position: layout 0 gives
    // an upright line halfway across, from 5% to 95% of the height, and layout 1 a level one
    // halfway down.
    if (pElement->IsKindOf(RUNTIME_CLASS(CLine))) {
        const CDoubleRect fraction =
            g_nRelayLayout == 0 ? CDoubleRect(0.5, 0.05, 0.5, 0.95) : CDoubleRect(0.05, 0.5, 0.95, 0.5);
        pElement->SetFrameRect(MapRectToFrame(fraction, *page));
    } else if (g_nRelayLayout == 1) {
        // For landscape the two coordinates are exchanged, so an element at (1.5, 4) moves to (4,
        // 1.5). Its frame is not turned, and in portrait such elements stay where they are.
        const CDoublePoint position = pElement->GetPosition();
        pElement->SetPosition(CDoublePoint(position.y, position.x));
    }
    return 1;
}
