#pragma once
// What the dialogs ask of the editing view beyond the page-element services
// of CPageView: the template and paper-style arrays, test prints, the user's
// units. The view implements it and publishes itself through
// SetViewServices; a dialog never includes the view or the frame.
//
// Each family of dialogs keeps its operations in its own block below.

#include "CString.h"

class CPaperStyle1;
class CProject;
struct CRuntimeClass;
struct CTemplateFilter;
#include "WinTypes.h"

class CViewServices {
public:
    virtual ~CViewServices() = default;

    // --- Paper styles and the element property sheet ---

    // --- Templates, the card rack and the new-card wizard ---
    // Loads the database at the path into the view (a path already loaded
    // is kept as it is); the path, or empty when it could not be read.
    virtual CString LoadTemplates(const CTemplateFilter& filter, const CString& path) = 0;
    // Writes the designs in use; FALSE after a failure that was reported.
    virtual BOOL SaveTemplates(const CString& path) = 0;
    virtual void FreeTemplates() = 0;
    [[nodiscard]] virtual int GetTemplateCount() = 0;
    // The design at the index, or none outside 0 to the count - 1.
    [[nodiscard]] virtual CProject* GetTemplate(int nIndex) = 0;
    [[nodiscard]] virtual CString GetTemplatePath() = 0;
    // Deletes every design of exactly that name, keeping the others' order;
    // the number deleted.
    virtual int RemoveTemplatesNamed(const CString& strName) = 0;

    // --- Printing, printer configuration and alignment ---
    // Test prints: each sets its flag for the length of one print command.
    virtual void TestPrintAlign(BOOL /*bPreview*/) {}
    virtual void TestPrintConfig1() {}
    virtual void TestPrintConfig(BOOL /*bPreview*/) {}
    // "Preference"/"Units" as the view holds it: 0 inches, 1 centimetres.
    virtual int GetUnitSetting() { return 0; }

    // --- Formatting, preferences and personal information ---

    // --- Writing tools and sentiments ---

    // --- Developer tools ---
    // The template database of the project type, unfiltered; its path.
    virtual CString LoadTemplatesOfType(const CRuntimeClass* /*pClass*/) { return CString(); }
    // Deletes the design at the index and closes the gap; FALSE outside the
    // designs in use.
    virtual BOOL DeleteTemplateAt(int /*nIndex*/) { return FALSE; }
    // The supplier database of that plain name in the program folder
    // replaces the loaded paper styles; saving writes them back to it.
    virtual void LoadPaperDatabase(const CString& /*name*/) {}
    virtual void SavePaperDatabase(const CString& /*name*/) {}
    virtual void FreePaperDatabase() {}
    [[nodiscard]] virtual int GetPaperStyleCount() { return 0; }
    [[nodiscard]] virtual CPaperStyle1* GetLoadedPaperStyle(int /*nIndex*/) { return nullptr; }
    // The loaded styles take the style over.
    virtual void AppendPaperStyle(CPaperStyle1* pStyle);
};

// The process-wide view as the dialogs see it; none while no view exists.
CViewServices* GetViewServices();
void SetViewServices(CViewServices* pServices);
