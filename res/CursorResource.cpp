/*
 * Turns resource ids and names into the paths of embedded pictures. Cursors need a table because
 * each has its own hot spot, while bitmap and icon paths are composed from the id or name without
 * checking that the picture exists.
 */
#include "CursorResource.h"
#include "ResourceIds.h"

const std::vector<CCursorResource>& StandardCursorResources()
{
    static const std::vector<CCursorResource> cursors = {
        {IDC_ROTATE, ":/res/cursors/103.png", 24, 13},
        {IDC_VERTEX, ":/res/cursors/331.png", 15, 15},
        {IDC_GUIDE_VERT, ":/res/cursors/175.png", 15, 15},
        {IDC_GUIDE_HORZ, ":/res/cursors/176.png", 15, 15},
        {IDC_PLACE, ":/res/cursors/177.png", 0, 0},
        {IDC_DRAG_ART, ":/res/cursors/1020.png", 12, 11},
        {IDC_DRAG_PAPER, ":/res/cursors/1021.png", 14, 8},
    };
    return cursors;
}

const CCursorResource* AfxFindCursorResource(UINT id)
{
    // Bound by reference, because the address handed back must be that of the entry in the static
    // list, not of a loop copy.
    for (const CCursorResource& cursor : StandardCursorResources()) {
        if (cursor.id == id)
            return &cursor;
    }
    return nullptr;
}

std::string AfxBitmapResourcePath(UINT id) { return ":/res/bitmaps/" + std::to_string(id) + ".png"; }

std::string AfxBitmapResourcePath(const char* lpszName)
{
    // A std::string must not be built from a null pointer, so null becomes an empty name.
    std::string name = lpszName ? lpszName : "";
    for (char& ch : name) {
        // Changes only a to z, whatever the locale; digits and underscores pass through.
        if (ch >= 'a' && ch <= 'z')
            ch = char(ch - 'a' + 'A');
    }
    return ":/res/bitmaps/" + name + ".png";
}

std::string AfxIconResourcePath(UINT id) { return ":/res/icons/" + std::to_string(id) + ".png"; }
