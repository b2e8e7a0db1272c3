#pragma once
// The default paper of every project type: the page, margins, orientation
// and print grid a new project of that type starts with.

#include "CString.h"

class CObArray;
class CPaperStyle1;
struct CRuntimeClass;

// Resets the style and gives it the paper of the project class.
void SetDefaultPaperStyle(CPaperStyle1* style, const CRuntimeClass* projectClass);

// Stores one default style per project type at (*count)++ of the array,
// each naming the file name of databasePath as its database; the array
// takes ownership.
void AppendDefaultPaperStyles(CObArray* styles, int* count, const CString& databasePath);
