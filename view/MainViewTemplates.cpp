// The editing view's template database: the one database of ready-made
// designs held in memory, its loading through a filter, saving with a backup
// copy, freeing, and the default design of each project class.

#include "CMainView.h"
#include "WinPath.h"

#include "CArchive.h"
#include "CBannerProject.h"
#include "CCalendarProject.h"
#include "CCertificateProject.h"
#include "CException.h"
#include "CGreetingCardProject.h"
#include "CInvitationProject.h"
#include "CNewProjectParams.h"
#include "CProject.h"
#include "CSignProject.h"
#include "CStationeryProject.h"
#include "CTShirtProject.h"
#include "CTemplateFilter.h"
#include "CWebSiteProject.h"
#include "DatabaseStreams.h"
#include "DrawUtil.h"
#include "MessageBox.h"
#include "ProcessValues.h"
#include "ProjectTypeTable.h"
#include "SymbolFile.h"
#include "ViewStrings.h"
#include "WinFile.h"

#include <algorithm>
#include <set>
#include <vector>

namespace {
class CTemplateWait {
public:
    explicit CTemplateWait(CCmdTarget* target) : m_target(target) { m_target->BeginWaitCursor(); }
    ~CTemplateWait() { m_target->EndWaitCursor(); }
    CTemplateWait(const CTemplateWait&) = delete;
    CTemplateWait& operator=(const CTemplateWait&) = delete;

private:
    CCmdTarget* m_target;
};

void ReportDatabase(UINT nID, const CString& path)
{
    CString text;
    text.Format(ViewString(nID), "template database", LPCSTR(AfxDisplayPath(path)));
    AfxMessageBox(text, MB_OK | MB_ICONEXCLAMATION);
}

// The pages that the projects among the objects own (a card's panels).
std::set<CObject*> OwnedPages(const CObArray& objects)
{
    std::set<CObject*> pages;
    for (int i = 0; i < objects.GetSize(); ++i) {
        auto* project = dynamic_cast<CProject*>(objects[i]);
        if (project == nullptr)
            continue;
        for (int p = 0; p < project->GetPageCount(); ++p) {
            CProject* page = project->GetPage(p);
            if (page != nullptr && page != project)
                pages.insert(page);
        }
    }
    return pages;
}

// Deletes what a read that failed made: each object in a slot, once. A slot
// holds only a whole object read there, which the slot claims as it is read
// (no later record may take it as its child, page or picture), so nothing
// else owns it, whatever its class and whatever parent its record names.
void DeleteLoaded(CObArray& loadedSlots)
{
    std::set<CObject*> deleted;
    for (int i = 0; i < loadedSlots.GetSize(); ++i) {
        CObject* object = loadedSlots[i];
        loadedSlots[i] = nullptr;
        if (object != nullptr && deleted.insert(object).second)
            delete object;
    }
}

// The fold a design is filtered by.
int DesignFold(const CProject* design)
{
    if (const auto* card = dynamic_cast<const CGreetingCardProject*>(design))
        return card->GetFold();
    return 0;
}
} // namespace

CString CMainView::LoadTemplates(const CTemplateFilter& filter, const CString& path)
{
    CTemplateWait wait(this);
    if (!m_strTemplatePath.IsEmpty() && path == m_strTemplatePath)
        return path;
    FreeTemplates();
    m_strTemplatePath = path;

    if (!FileExists(path)) {
        // A missing database starts with the class's default design; a
        // class without one loads empty and writes nothing.
        CProject* made = CreateNewProject(filter.m_pClass);
        if (made == nullptr)
            return path;
        made->GoToPage(0);
        auto* design = static_cast<CProject*>(made->Clone());
        delete made;
        design->GoToPage(0);
        CString name;
        name.Format("Project: %d", 0);
        design->SetName(name);
        m_arTemplates.SetAtGrow(0, design);
        m_nTemplates = 1;
        SaveTemplates(path);
        return path;
    }

    CObArray loaded;
    DWORD count = 0;
    BOOL versionOk = TRUE;
    {
        CDatabaseFileIn file(path);
        CDatabaseArchiveIn ar(&file);
        try {
            versionOk = ReadFileVersion(ar, g_dwFileVersion) != 0;
            if (versionOk) {
                if (ar.Read(&count, 4) != 4)
                    AfxThrowArchiveException(CArchiveException::endOfFile, path);
                // Each design belongs to its slot from the moment it is
                // read: a later record that names it as a page or a child
                // is refused.
                loaded.Load(ar, RUNTIME_CLASS(CObject), &CPageElement::ClaimLoadedSlot);
                // A database whose contents disagree with its count is
                // damaged: every design below the count is a project of its
                // own (each once), and nothing lies beyond it.
                if (count > DWORD(loaded.GetSize()))
                    AfxThrowArchiveException(CArchiveException::badIndex, path);
                const std::set<CObject*> pages = OwnedPages(loaded);
                std::set<CObject*> seen;
                for (int i = 0; i < loaded.GetSize(); ++i) {
                    CObject* object = loaded[i];
                    if (DWORD(i) >= count) {
                        if (object != nullptr)
                            AfxThrowArchiveException(CArchiveException::badIndex, path);
                        continue;
                    }
                    auto* design = dynamic_cast<CProject*>(object);
                    if (design == nullptr || design->GetParent() != nullptr || pages.count(object) != 0 ||
                        !seen.insert(object).second)
                        AfxThrowArchiveException(CArchiveException::badClass, path);
                }
            }
            ar.Close();
            file.Close();
        } catch (CException* e) {
            e->Delete();
            ar.Abort();
            file.Abort();
            DeleteLoaded(loaded);
            m_strTemplatePath.Empty();
            ReportDatabase(IDS_VIEW_COULD_NOT_OPEN, path);
            return CString();
        }
    }
    if (!versionOk) {
        // Reported by the version check; nothing is kept and nothing may
        // later be written over the file as if it had been read.
        m_strTemplatePath.Empty();
        return CString();
    }
    m_arTemplates.SetSize(std::max(loaded.GetSize(), 750), 750);
    for (int i = 0; i < m_arTemplates.GetSize(); ++i)
        m_arTemplates[i] = i < loaded.GetSize() ? loaded[i] : nullptr;
    loaded.RemoveAll();
    m_nTemplates = int(count);

    if (!filter.KeepsEveryTone()) {
        int kept = 0;
        for (int i = 0; i < m_nTemplates; ++i) {
            auto* design = static_cast<CProject*>(m_arTemplates[i]);
            m_arTemplates[i] = nullptr;
            CString tone = design->GetTone();
            if (tone == "Humourous")
                tone = "Humorous";
            if (tone == filter.m_strTone)
                m_arTemplates[kept++] = design;
            else
                delete design;
        }
        m_nTemplates = kept;
    }
    if (!filter.KeepsEveryFold()) {
        int kept = 0;
        for (int i = 0; i < m_nTemplates; ++i) {
            auto* design = static_cast<CProject*>(m_arTemplates[i]);
            m_arTemplates[i] = nullptr;
            if (DesignFold(design) == filter.m_nFold)
                m_arTemplates[kept++] = design;
            else
                delete design;
        }
        m_nTemplates = kept;
    }
    return path;
}

CString CMainView::LoadTemplatesFor(const CRuntimeClass* pClass)
{
    CString file;
    GetProjectTypeString(pClass, kProjectTemplateFile, &file);
    const CString path = g_strProgramDir + "\\" + file;
    return LoadTemplates(CTemplateFilter(pClass, "", -1), path);
}

BOOL CMainView::SaveTemplates(const CString& path)
{
    CTemplateWait wait(this);
    if (FileExists(path) && path.GetLength() > 0) {
        CString backup = path.Left(path.GetLength() - 1) + "1";
        CopyFile(path, backup, FALSE);
    }
    for (int i = m_nTemplates; i < m_arTemplates.GetSize(); ++i)
        m_arTemplates[i] = nullptr;
    CDatabaseFileOut file(path);
    CDatabaseArchiveOut ar(&file);
    try {
        WriteFileVersion(ar, g_dwFileVersion);
        const DWORD count = DWORD(m_nTemplates);
        ar.Write(&count, 4);
        m_arTemplates.Serialize(ar);
        ar.Close();
        file.Close();
    } catch (CException* e) {
        e->Delete();
        ar.Abort();
        file.Abort();
        ReportDatabase(IDS_VIEW_COULD_NOT_SAVE, path);
        return FALSE;
    }
    return TRUE;
}

void CMainView::FreeTemplates()
{
    BeginWaitCursor();
    for (int i = 0; i < m_arTemplates.GetSize(); ++i) {
        delete m_arTemplates[i];
        m_arTemplates[i] = nullptr;
    }
    m_nTemplates = 0;
    m_strTemplatePath.Empty();
    EndWaitCursor();
}

int CMainView::GetTemplateCount() { return m_nTemplates; }

CProject* CMainView::GetTemplate(int nIndex)
{
    if (nIndex < 0 || nIndex >= m_nTemplates)
        return nullptr;
    return static_cast<CProject*>(m_arTemplates[nIndex]);
}

CString CMainView::GetTemplatePath() { return m_strTemplatePath; }

int CMainView::RemoveTemplatesNamed(const CString& strName)
{
    int kept = 0;
    for (int i = 0; i < m_nTemplates; ++i) {
        auto* design = static_cast<CProject*>(m_arTemplates[i]);
        m_arTemplates[i] = nullptr;
        if (design->GetName() == strName)
            delete design;
        else
            m_arTemplates[kept++] = design;
    }
    const int removed = m_nTemplates - kept;
    m_nTemplates = kept;
    return removed;
}

CProject* CMainView::CreateNewProject(const CRuntimeClass* pClass)
{
    CProject* project = nullptr;
    CString name;
    if (pClass == RUNTIME_CLASS(CStationeryProject)) {
        project = new CStationeryProject;
        name = "Paper";
    } else if (pClass == RUNTIME_CLASS(CSignProject)) {
        project = new CSignProject;
        name = "Sign";
    } else if (pClass == RUNTIME_CLASS(CInvitationProject)) {
        project = new CInvitationProject;
        name = "Invitation";
    } else if (pClass == RUNTIME_CLASS(CBannerProject)) {
        project = new CBannerProject;
        name = "Banner";
    } else if (pClass == RUNTIME_CLASS(CCertificateProject)) {
        project = new CCertificateProject;
        name = "Certificate";
    } else if (pClass == RUNTIME_CLASS(CCalendarProject)) {
        auto* calendar = new CCalendarProject;
        calendar->SetLayout(6);
        project = calendar;
        name = "Calendar";
    } else if (pClass == RUNTIME_CLASS(CWebSiteProject)) {
        project = new CWebSiteProject;
        name = "WebSite";
    } else if (pClass == RUNTIME_CLASS(CTShirtProject)) {
        project = new CTShirtProject;
        name = "T-Shirt";
    } else if (pClass == RUNTIME_CLASS(CGreetingCardProject)) {
        project = new CGreetingCardProject(0);
        name = "Greeting Card";
    }
    if (project == nullptr)
        return nullptr;
    project->SetName(name);
    if (pClass == RUNTIME_CLASS(CGreetingCardProject)) {
        CNewProjectParams params(0);
        params.m_nSpare = 0;
        project->InitNewProject(&params);
    } else {
        project->InitNewProject(nullptr);
    }
    return project;
}
