#pragma once
// The envelope front of a greeting card (page 3).

#include "CProject.h"

class CGreetEnvelopeFrontProject : public CProject {
    DECLARE_SERIAL(CGreetEnvelopeFrontProject)
public:
    CGreetEnvelopeFrontProject();
    CGreetEnvelopeFrontProject(const CGreetEnvelopeFrontProject& other);
    ~CGreetEnvelopeFrontProject() override;

    void Serialize(CArchive& ar) override;
    [[nodiscard]] CPageElement* Clone() const override;
    // The stamp box and the two addresses.
    void InitNewProject(CNewProjectParams* params) override;
    // Landscape (2) for a page wider than tall, else portrait (1).
    [[nodiscard]] int GetPrinterOrientation() const override;
    [[nodiscard]] CString GetTypeName() const override;
};
