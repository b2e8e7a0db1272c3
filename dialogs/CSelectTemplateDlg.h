#pragma once
// Chooses a ready-made design of one project type and a pre-printed paper
// for it: the design is shown on the chosen paper with the user's personal
// details, and a copy goes back to the caller. The lists are filled late, on
// the first paint of an almost invisible button, while "Loading, please
// wait...." is shown.

#include "CBitmapButton.h"
#include "CControls.h"
#include "CDialog.h"
#include "CElementButton.h"

class CPaperStyle1;
class CProject;
struct CRuntimeClass;

enum : UINT {
    kSelectTemplateDialog = 183,
    kDevSelectTemplateDialog = 199,
};

// The button whose first paint starts the shown template dialog's loading;
// it paints itself in the button face colour, so it is not seen.
class CSentinalButton : public CBitmapButton {
public:
    void DrawItem(LPDRAWITEMSTRUCT lpDIS) override;
};

class CSelectTemplateDlg : public CDialog {
public:
    CSelectTemplateDlg(const CRuntimeClass* pClass, UINT nIDTemplate, CWnd* pParent = nullptr);
    ~CSelectTemplateDlg() override;

    BOOL OnInitDialog() override;
    void DoDataExchange(CDataExchange* pDX) override;
    void OnOK() override;
    void OnCancel() override;

    // The deferred loading; works only the first time.
    void LoadLists();
    void OnTemplateSelChange();
    void OnPaperSelChange();
    void OnPersonalize();
    void OnAddPaperStyle();
    void OnDeleteTemplate();
    void OnPellowaySource();
    void OnNothing() {}
    void OnHelpButton();

    // Empties the paper list and lists the styles of the category at page
    // index 0; with nSelect -1 nothing is selected and none comes back, else
    // the style listed at that position.
    CPaperStyle1* FillPaperList(int nSelect, int nCategory, int nPageIndex);
    // The loaded style listed at that position of the paper list.
    [[nodiscard]] CPaperStyle1* ListedPaperStyle(int nPosition) const;
    void ApplyPaperStyle(const CPaperStyle1* pStyle);
    void LayoutPreview();
    // The working copy of the design at that index becomes the one shown.
    void PreviewTemplate(int nIndex);
    static void RefreshPersonalFields(CProject* pDesign);
    void FillTemplateList();

    const CRuntimeClass* m_pClass;
    CProject* m_pPreview = nullptr; // owned: a working copy of the selected design
    int m_nPreviewIndex = -1;
    CString m_strDatabaseFile;
    CString m_strTemplatePath; // where the designs were loaded from
    BOOL m_bLoaded = FALSE;
    int m_nTemplate = 0;
    CProject* m_pResult = nullptr; // the caller's after OK
    int m_nPaperSource = -1;

    CButton m_btnPersonalize;
    CStatic m_stLoading;
    CSentinalButton m_btnSentinal;
    CButton m_grpPreview;
    CListBox m_lstPaper;
    CElementButton m_btnPreview;
    CListBox m_lstTemplates;

private:
    [[nodiscard]] int TypeInt(int column) const;
    void FreeArrays();
};

// The template dialog being shown; none while none is.
extern CSelectTemplateDlg* g_pSelectTemplateDlg;

// Edits the personal details of the settings section; IDOK after a change.
// The personal information dialog answers it; until that dialog is
// connected a program-wide runner may stand in.
using PersonalInfoRunner = int (*)(const CString& section);
PersonalInfoRunner SetPersonalInfoRunner(PersonalInfoRunner runner);
int RunPersonalInfoDialog(const CString& section);
