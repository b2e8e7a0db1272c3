#pragma once
// The cursors and bitmaps the program draws itself, compiled in as Qt
// resources. Cursors are 32 by 32 pictures (black, white and transparent)
// whose hot spot is kept here; bitmaps are found by their resource id.

#include "WinTypes.h"

#include <string>
#include <vector>

struct CCursorResource {
    UINT id = 0;
    const char* path = "";  // Qt resource path of the picture
    int xHotSpot = 0;
    int yHotSpot = 0;
};

[[nodiscard]] const CCursorResource* AfxFindCursorResource(UINT id);
const std::vector<CCursorResource>& StandardCursorResources();

// The Qt resource path of bitmap resource id (":/res/bitmaps/<id>.png");
// whether it exists is for the loader to find out.
[[nodiscard]] std::string AfxBitmapResourcePath(UINT id);
// The Qt resource path of a bitmap named by text ("GOBACKUP"), in capitals
// as resource names are.
[[nodiscard]] std::string AfxBitmapResourcePath(const char* lpszName);
// The program's icon for a resource id.
[[nodiscard]] std::string AfxIconResourcePath(UINT id);
