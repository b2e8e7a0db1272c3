#pragma once
// What the dialogs ask of the editing view beyond the page-element services
// of CPageView: the template and paper-style arrays, test prints, the user's
// units. The view implements it and publishes itself through
// SetViewServices; a dialog never includes the view or the frame.
//
// Each family of dialogs keeps its operations in its own block below.

class CViewServices {
public:
    virtual ~CViewServices() = default;

    // --- Paper styles and the element property sheet ---

    // --- Templates, the card rack and the new-card wizard ---

    // --- Printing, printer configuration and alignment ---

    // --- Formatting, preferences and personal information ---

    // --- Writing tools and sentiments ---

    // --- Developer tools ---
};

// The process-wide view as the dialogs see it; none while no view exists.
CViewServices* GetViewServices();
void SetViewServices(CViewServices* pServices);
