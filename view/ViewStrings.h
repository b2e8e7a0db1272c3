#pragma once
// The view's messages in the string table, and reading them.

#include "CString.h"
#include "WinTypes.h"

enum : UINT {
    IDS_VIEW_DELETE_PAGE = 5003,
    IDS_VIEW_COULD_NOT_OPEN = 5010,
    IDS_VIEW_COULD_NOT_SAVE = 5011,
    IDS_VIEW_NEEDS_PRINTER = 5014,
    IDS_VIEW_SAVE_CHANGES = 5015,
    IDS_VIEW_NOT_A_FILE_OF = 5016,
    IDS_VIEW_FILE_MISSING = 5029,
    IDS_VIEW_WRONG_FILE_TYPE = 5030,
};

// Registers the texts once; safe to call again.
void RegisterViewStrings();
// The text of the id (registering the view's texts first).
CString ViewString(UINT nID);

// The picture filter of the clip-art file dialogs.
extern const char* const kPictureFilter;
