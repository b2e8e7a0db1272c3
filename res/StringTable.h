#pragma once
// The program's string table: texts by id, in code page 1252. Every floor
// reads it through LoadString once AfxInitResources has connected it.

#include "WinTypes.h"

#include <vector>

struct CStringResource {
    UINT id = 0;
    const char* text = "";
};

// The text of a string id, or nullptr when the table has none.
// Run-time registrations come before the built-in table.
[[nodiscard]] const char* AfxFindStringResource(UINT id);

// Adds or replaces one string at run time (kept by pointer).
void AfxRegisterStringResource(UINT id, const char* text);
void AfxUnregisterStringResource(UINT id);

const std::vector<CStringResource>& StandardStringTable();

// Connects the resources to the layers below: the string table to
// LoadString and the compiled-in pictures to Qt's resource system. Safe to
// call more than once; the application object calls it at construction.
void AfxInitResources();
