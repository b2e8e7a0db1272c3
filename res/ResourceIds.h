#pragma once
// Resource and command ids: the numbers by which the program names its
// menus, dialogs, strings, bitmaps, cursors and commands. Later parts of the
// program add their own here, grouped by kind.

#include "WinTypes.h"

// Resources of the main frame: menu, accelerators, icon and document string.
constexpr UINT IDR_MAINFRAME = 128;

// Strings of the class library's own range.
constexpr UINT AFX_IDS_APP_TITLE = 57344;     // "Ostrel Vellumore 2.0"
constexpr UINT AFX_IDS_IDLEMESSAGE = 57345;   // "Ready"
constexpr UINT AFX_IDS_HELPMODEMESSAGE = 57346;
constexpr UINT AFX_IDS_UNTITLED = 61443;      // "Untitled"
// The data-exchange refusals.
constexpr UINT AFX_IDP_PARSE_INT = 61712;
constexpr UINT AFX_IDP_PARSE_REAL = 61713;
constexpr UINT AFX_IDP_PARSE_INT_RANGE = 61714;
constexpr UINT AFX_IDP_PARSE_REAL_RANGE = 61715;
constexpr UINT AFX_IDP_PARSE_STRING_SIZE = 61716;
constexpr UINT AFX_IDP_PARSE_UINT = 61719;

// Strings of the program.
constexpr UINT IDS_DIALOG_FONT = 106;            // "MS Sans Serif"
constexpr UINT IDS_LAST_FILE_MISSING = 5002;     // "The file %s, which was the last file %s saved, cannot be found."
constexpr UINT IDS_NO_PRINTER = 5014;
constexpr UINT IDS_NOT_A_DATA_FILE = 5031;       // "\"The file %s does not appear to be a %s data file.\n\nProgram Quiting...\"\n"
constexpr UINT IDS_RECENT_FILE_MISSING = 5032;   // "The recent file %s no longer exists or has been moved.\n\n"

// Program cursors (32 by 32 pictures of our own, see CursorResource.h).
constexpr UINT IDC_ROTATE = 103;
constexpr UINT IDC_VERTEX = 331;
constexpr UINT IDC_GUIDE_VERT = 175;
constexpr UINT IDC_GUIDE_HORZ = 176;
constexpr UINT IDC_PLACE = 177;
constexpr UINT IDC_DRAG_ART = 1020;
constexpr UINT IDC_DRAG_PAPER = 1021;

// Commands of the class library's own range.
constexpr UINT ID_SEPARATOR = 0;
constexpr UINT ID_FILE_NEW = 57600;
constexpr UINT ID_FILE_OPEN = 57601;
constexpr UINT ID_FILE_CLOSE = 57602;
constexpr UINT ID_FILE_SAVE = 57603;
constexpr UINT ID_FILE_SAVE_AS = 57604;
constexpr UINT ID_FILE_PAGE_SETUP = 57605;
constexpr UINT ID_FILE_PRINT_SETUP = 57606;
constexpr UINT ID_FILE_PRINT = 57607;
constexpr UINT ID_FILE_PRINT_DIRECT = 57608;
constexpr UINT ID_FILE_PRINT_PREVIEW = 57609;
constexpr UINT ID_PRINTER_CONFIGURATION = 32996;
constexpr UINT ID_PRINT_ALIGN = 32771;
constexpr UINT ID_CARD_SETUP = 32998;
constexpr UINT ID_FILE_MRU_FILE1 = 57616;
constexpr UINT ID_FILE_MRU_FILE2 = 57617;
constexpr UINT ID_FILE_MRU_FILE3 = 57618;
constexpr UINT ID_FILE_MRU_FILE4 = 57619;
constexpr UINT ID_EDIT_CLEAR = 57632;
constexpr UINT ID_EDIT_CLEAR_ALL = 57633;
constexpr UINT ID_EDIT_COPY = 57634;
constexpr UINT ID_EDIT_CUT = 57635;
constexpr UINT ID_EDIT_FIND = 57636;
constexpr UINT ID_EDIT_PASTE = 57637;
constexpr UINT ID_EDIT_SELECT_ALL = 57642;
constexpr UINT ID_EDIT_UNDO = 57643;
constexpr UINT ID_EDIT_REDO = 57644;
constexpr UINT ID_APP_ABOUT = 57664;
constexpr UINT ID_APP_EXIT = 57665;
constexpr UINT ID_HELP_INDEX = 57666;
constexpr UINT ID_HELP_USING = 57667;
constexpr UINT ID_CONTEXT_HELP = 57668;
constexpr UINT ID_HELP = 57669;
constexpr UINT ID_DEFAULT_HELP = 57670;
constexpr UINT ID_VIEW_TOOLBAR = 59392;
constexpr UINT ID_VIEW_STATUS_BAR = 59393;

// Window ids of the class library's frame parts.
constexpr UINT AFX_IDW_TOOLBAR = 59392;
constexpr UINT AFX_IDW_STATUS_BAR = 59393;
constexpr UINT AFX_IDW_DOCKBAR_TOP = 59419;
constexpr UINT AFX_IDW_DOCKBAR_LEFT = 59420;
constexpr UINT AFX_IDW_DOCKBAR_RIGHT = 59421;
constexpr UINT AFX_IDW_DOCKBAR_BOTTOM = 59422;
constexpr UINT AFX_IDW_PANE_FIRST = 59648;

// Commands of the program.
constexpr UINT ID_VIEW_RULERS = 32774;
constexpr UINT ID_INSERT_TEXT = 32777;
constexpr UINT ID_ZOOM_FITTO = 32780;
constexpr UINT ID_ZOOM_75 = 32781;
constexpr UINT ID_ZOOM_100 = 32782;
constexpr UINT ID_ZOOM_150 = 32783;
constexpr UINT ID_EDIT_SELECT_ALL_OBJECTS = 32791;
constexpr UINT ID_EDIT_DELETE = 32793;
constexpr UINT ID_EDIT_SELECT_ALL_TEXT = 32795;
constexpr UINT ID_EDIT_GROUP = 32796;
constexpr UINT ID_EDIT_UNGROUP = 32797;
constexpr UINT ID_EDIT_PAPER_STYLE = 32863;
constexpr UINT ID_ZOOM_IN = 32799;
constexpr UINT ID_ZOOM_OUT = 32800;
constexpr UINT ID_INSERT_SYMBOL = 32819;
constexpr UINT ID_EDIT_DUPLICATE = 32894;
// Insertion, symbols, the card panels and the view's context menus.
constexpr UINT IDR_CONTEXT_MENUS = 133;
constexpr UINT ID_EDIT_SAVE_AS_SYMBOL = 32818;
constexpr UINT ID_CARD_FRONT = 32822;
constexpr UINT ID_CARD_ENVELOPE = 32823;
constexpr UINT ID_CARD_INSIDE = 32824;
constexpr UINT ID_EDIT_ELEMENT = 32826;
constexpr UINT ID_INSERT_SHAPE_TEXT = 32860;
constexpr UINT ID_CARD_BACK = 32904;
constexpr UINT ID_INSERT_CLIPART = 32920;
constexpr UINT ID_INSERT_CIRCLE = 32815;
constexpr UINT ID_INSERT_SQUARE = 32816;
constexpr UINT ID_INSERT_TRIANGLE = 32817;
constexpr UINT ID_INSERT_LINE = 32855;
constexpr UINT ID_INSERT_BLANKS = 32865;
constexpr UINT ID_NEXT_PAGE = 32899;
constexpr UINT ID_PREV_PAGE = 32900;
constexpr UINT ID_FIRST_PAGE = 32905;
constexpr UINT ID_LAST_PAGE = 32906;
constexpr UINT ID_ADD_PAGE = 32907;
constexpr UINT ID_REMOVE_PAGE = 32908;
constexpr UINT ID_GOTO_PAGE = 32909;
constexpr UINT ID_NOT_IMPLEMENTED = 33000;
// The clip-art bar's hidden "Browse..." button.
constexpr UINT ID_CLIPART_BROWSE = 1003;

// Help contexts: a dialog asks for this base plus its template id.
constexpr DWORD HID_BASE_RESOURCE = 0x20000;
