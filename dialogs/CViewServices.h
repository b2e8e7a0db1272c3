#pragma once
// What the dialogs ask of the editing view beyond the page-element services
// of CPageView: the template and paper-style arrays, test prints, the user's
// units. The view implements it and publishes itself through
// SetViewServices; a dialog never includes the view or the frame.
//
// Each family of dialogs keeps its operations in its own block below.

#include "WinTypes.h"

class CViewServices {
public:
    virtual ~CViewServices() = default;

    // --- Paper styles and the element property sheet ---

    // --- Templates, the card rack and the new-card wizard ---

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
};

// The process-wide view as the dialogs see it; none while no view exists.
CViewServices* GetViewServices();
void SetViewServices(CViewServices* pServices);
