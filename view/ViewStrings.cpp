/*
 * Holds the view's message texts and adds them to the string table on first use. ViewString
 * registers before it looks up, so callers need no setup call. A static flag makes later
 * registrations return at once.
 */
#include "ViewStrings.h"

#include "StringTable.h"

namespace {
struct ViewStringEntry {
    UINT id;
    const char* text;
};

// Texts with %s are format strings, so callers must match count and order:
// IDS_VIEW_WRONG_FILE_TYPE takes three strings, IDS_VIEW_DELETE_PAGE none.
const ViewStringEntry kViewStrings[] = {
    {IDS_VIEW_DELETE_PAGE, "Are you sure you want to delete this page?"},
    {IDS_VIEW_COULD_NOT_OPEN, "Could not open %s file: %s."},
    {IDS_VIEW_COULD_NOT_SAVE, "Could not save %s file: %s."},
    {IDS_VIEW_NEEDS_PRINTER, "This program requires an installed printer.\nPlease see your Windows documentation "
                             "for instructions on installing printers.\n\nQuiting..."},
    {IDS_VIEW_SAVE_CHANGES, "Would you like to save changes to %s?"},
    {IDS_VIEW_NOT_A_FILE_OF, "File : %s is not a %s file.  Please try Again."},
    {IDS_VIEW_FILE_MISSING, "\"File: %s does not exist.\""},
    {IDS_VIEW_WRONG_FILE_TYPE, "\"Cannot save %s file type as %s.  Use file extention %s instead.\""},
};
} // namespace

void RegisterViewStrings()
{
    static bool registered = false;
    if (registered)
        return;
    registered = true;
    for (const ViewStringEntry& entry : kViewStrings)
        AfxRegisterStringResource(entry.id, entry.text);
}

CString ViewString(UINT nID)
{
    RegisterViewStrings();
    const char* text = AfxFindStringResource(nID);
    // An id with no registered text gives an empty string, so callers never handle null.
    return CString(text ? text : "");
}

// Each description is followed by its pattern, split by bars; a double bar ends the list.
// Semicolons join patterns, so the JPEG entry matches three extensions.
const char* const kPictureFilter = "All Files (*.*)|*.*|Windows Metafile (*.wmf)|*.wmf|Windows Bitmap (*.bmp)|*.bmp|"
                                   "GEM Image (*.img)|*.img|GIF (*.gif)|*.gif|JPEG (*.jpg)|*.jpg;*.jff;*.jtf|"
                                   "Macintosh PICTURE (*.pct)|*.pct|MacPaint (*.mac)|*.mac|"
                                   "Microsoft Paint (*.msp)|*.msp|PCX (*.pcx)|*.pcx|PostScript Raster (*.eps)|*.eps|"
                                   "SUN Raster (*.ras)|*.ras|TGA (*.tga)|*.tga|TIF (*.tif)|*.tif||";
