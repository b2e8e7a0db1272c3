#pragma once
// The print dialog and Print Setup over Qt's print dialog and page set-up
// dialog, for the program's printer (the system's default, or the one last
// chosen; the "PDF file" printer when the machine has none). What the user
// chooses (printer, copies, pages, paper, orientation, or a file) becomes
// this print's and, through the program's printer settings, the next one's.
// The print system is asked first, with a short timeout: when it does not
// answer the dialog says so instead of waiting for it.

#include "CWnd.h"

class QPrintDialog;
class QPageSetupDialog;

struct PRINTDLG {
    DWORD Flags = 0;
    WORD nFromPage = 1;
    WORD nToPage = 1;
    WORD nMinPage = 1;
    WORD nMaxPage = 1;
    WORD nCopies = 1;
};
constexpr DWORD PD_ALLPAGES = 0x0;
constexpr DWORD PD_SELECTION = 0x1;
constexpr DWORD PD_PAGENUMS = 0x2;
constexpr DWORD PD_NOSELECTION = 0x4;
constexpr DWORD PD_NOPAGENUMS = 0x8;
constexpr DWORD PD_PRINTSETUP = 0x40;
constexpr DWORD PD_RETURNDC = 0x100;
constexpr DWORD PD_RETURNDEFAULT = 0x400;
constexpr DWORD PD_USEDEVMODECOPIES = 0x40000;
constexpr DWORD PD_HIDEPRINTTOFILE = 0x100000;

// What the program says when the print system does not answer.
extern const char* const kPrintSystemSilentText;

class CPrintDialog : public CWnd {
    DECLARE_DYNAMIC(CPrintDialog)
public:
    explicit CPrintDialog(BOOL bPrintSetupOnly, DWORD dwFlags = PD_ALLPAGES | PD_USEDEVMODECOPIES | PD_NOPAGENUMS |
                                                               PD_HIDEPRINTTOFILE | PD_NOSELECTION,
                          CWnd* pParentWnd = nullptr);
    // Shows the dialog (a test's seam action runs while it is up: it may
    // work the Qt dialog's controls, and its IDOK accepts what they show,
    // or, with an answer path, prints to that file).
    virtual int DoModal();
    [[nodiscard]] int GetCopies() const { return m_pd.nCopies; }
    [[nodiscard]] int GetFromPage() const { return m_pd.nFromPage; }
    [[nodiscard]] int GetToPage() const { return m_pd.nToPage; }
    [[nodiscard]] BOOL PrintAll() const { return (m_pd.Flags & (PD_PAGENUMS | PD_SELECTION)) == 0; }
    [[nodiscard]] BOOL PrintRange() const { return (m_pd.Flags & PD_PAGENUMS) != 0; }
    // The Qt dialog while it is up (null otherwise): the print dialog, or
    // Print Setup's page set-up dialog.
    [[nodiscard]] QPrintDialog* GetQtPrintDialog() const { return m_pQtPrint; }
    [[nodiscard]] QPageSetupDialog* GetQtPageSetupDialog() const { return m_pQtSetup; }

    PRINTDLG m_pd;
    BOOL m_bPrintSetupOnly;
    // The file the printer writes its pages to (print to file, or the "PDF
    // file" printer), Windows form; empty for the printer itself.
    CString m_strPrintToFile;
    // The name of the document being printed and the file a print to a file
    // proposes (Windows form), set by the caller.
    CString m_strDocName;
    CString m_strDefaultFile;

private:
    int RunPrint();
    int RunPageSetup();

    CWnd* m_pParentWnd;
    QPrintDialog* m_pQtPrint = nullptr;
    QPageSetupDialog* m_pQtSetup = nullptr;
};
