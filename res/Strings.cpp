// The program's string table. Texts are in code page 1252: write a
// character outside ASCII as its byte ("\xE9" for e acute).
#include "ResourceIds.h"
#include "StringTable.h"

// AfxFindStringResource comes here only when no registered string has the id. It scans from the
// front and stops at the first match, so a second entry with the same id would never be found.
const std::vector<CStringResource>& StandardStringTable()
{
    // The IDR_MAINFRAME text is one string of seven fields parted by newlines and told apart by
    // position, so dropping one shifts those after it. In the messages, keep the %s and %1 marks
    // and the order of the %s marks, since they are filled in turn.
    static const std::vector<CStringResource> table = {
        {IDR_MAINFRAME, "Vellumore 2.0\nVellumore 2.0\nVellumore 2.0\nVellumore 2.0\nVellumore 2.0\n"
                        "Vellumore 2.0.Document\nVellumore 2.0 Document"},
        {IDS_DIALOG_FONT, "MS Sans Serif"},
        {3331, " "},
        {3332, " "},
        {3333, " "},
        {3335, " "},
        {IDS_LAST_FILE_MISSING, "The file %s, which was the last file %s saved, cannot be found."},
        {IDS_NOT_A_DATA_FILE,
         "\"The file %s does not appear to be a %s data file.\n\nProgram Quiting...\"\n"},
        {IDS_RECENT_FILE_MISSING, "The recent file %s no longer exists or has been moved.\n\n"},
        {AFX_IDS_APP_TITLE, "Ostrel Vellumore 2.0"},
        {AFX_IDS_IDLEMESSAGE, "Ready"},
        {AFX_IDS_UNTITLED, "Untitled"},
        {AFX_IDP_PARSE_INT, "Please enter an integer."},
        {AFX_IDP_PARSE_REAL, "Please enter a number."},
        {AFX_IDP_PARSE_INT_RANGE, "Please enter an integer between %1 and %2."},
        {AFX_IDP_PARSE_REAL_RANGE, "Please enter a number between %1 and %2."},
        {AFX_IDP_PARSE_STRING_SIZE, "Please enter no more than %1 characters."},
        {AFX_IDP_PARSE_UINT, "Please enter a positive integer."},
    };
    return table;
}
