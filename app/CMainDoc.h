#pragma once
// The document holds no data: the editing view owns the project. It only
// asks the view whether the frame may close.

#include "CDocument.h"

class CMainDoc : public CDocument {
    DECLARE_DYNCREATE(CMainDoc)
public:
    BOOL OnNewDocument() override { return CDocument::OnNewDocument(); }
    void Serialize(CArchive&) override {}
    // The view writes its settings, then offers to save a modified card.
    BOOL CanCloseFrame(CFrameWnd* pFrame) override;
};
