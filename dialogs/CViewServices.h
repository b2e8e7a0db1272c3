#pragma once
// What the dialogs ask of the editing view beyond the page-element services
// of CPageView: the template and paper-style arrays, test prints, the user's
// units. The view implements it and publishes itself through
// SetViewServices; a dialog never includes the view or the frame.
//
// Each family of dialogs keeps its operations in its own block below.

#include "CString.h"

class CProject;
struct CTemplateFilter;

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

    // --- Formatting, preferences and personal information ---

    // --- Writing tools and sentiments ---

    // --- Developer tools ---
};

// The process-wide view as the dialogs see it; none while no view exists.
CViewServices* GetViewServices();
void SetViewServices(CViewServices* pServices);
