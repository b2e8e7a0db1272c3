#pragma once
// Dialog templates as tables: the controls of a dialog with their ids, kinds,
// texts and places in dialog units. A dialog is built from its template by
// the user-interface layer, which converts dialog units with the base units of
// the template's font.

#include "WinTypes.h"
#include "WinUser.h"

#include <vector>

// The kind of a control, as a resource script names it. The kind fixes the
// window class and the basic style; CDialogItemTemplate::style adds to it.
enum class CtlKind {
    PushButton,     // BUTTON, BS_PUSHBUTTON, tab stop
    DefPushButton,  // BUTTON, BS_DEFPUSHBUTTON, tab stop
    OwnerDrawButton,// BUTTON, BS_OWNERDRAW, tab stop
    CheckBox,       // BUTTON, BS_AUTOCHECKBOX, tab stop
    RadioButton,    // BUTTON, BS_AUTORADIOBUTTON
    GroupBox,       // BUTTON, BS_GROUPBOX
    LText,          // STATIC, SS_LEFT
    CText,          // STATIC, SS_CENTER
    RText,          // STATIC, SS_RIGHT
    Picture,        // STATIC, SS_BITMAP or a frame: a plain area the code paints
    EditText,       // EDIT, ES_LEFT, border, tab stop
    ListBox,        // LISTBOX, LBS_NOTIFY, border, tab stop
    ComboBox,       // COMBOBOX; CBS_DROPDOWN or CBS_DROPDOWNLIST in the style
    ScrollBar,      // SCROLLBAR; SBS_HORZ or SBS_VERT in the style
    Custom,         // a window the dialog's code subclasses; plain area
};

struct CDialogItemTemplate {
    UINT id = IDC_STATIC;
    CtlKind kind = CtlKind::LText;
    const char* text = "";  // code page 1252, as the program holds its texts
    short x = 0;            // place and size in dialog units
    short y = 0;
    short cx = 0;
    short cy = 0;
    DWORD style = 0;     // style bits added to the kind's own
    DWORD notStyle = 0;  // style bits taken away ("NOT WS_VISIBLE", "NOT WS_TABSTOP")
};

struct CDialogTemplate {
    UINT id = 0;
    const char* caption = "";
    short x = 0;  // place and size of the client area in dialog units
    short y = 0;
    short cx = 0;
    short cy = 0;
    DWORD style = WS_POPUP | WS_CAPTION | WS_SYSMENU | DS_MODALFRAME | DS_SETFONT;
    const char* fontFace = "MS Sans Serif";
    int fontPoints = 8;
    std::vector<CDialogItemTemplate> items;

    [[nodiscard]] const CDialogItemTemplate* FindItem(UINT itemId) const;
};

// The full window style of a control: the kind's basic style, the item's
// added bits, less its removed ones; WS_CHILD and WS_VISIBLE unless removed.
[[nodiscard]] DWORD DialogItemStyle(const CDialogItemTemplate& item);

// The template of a dialog, or nullptr when the program has none of that id.
// Templates registered at run time come before the built-in tables, so a test
// or a later part of the program may add or replace one.
[[nodiscard]] const CDialogTemplate* AfxFindDialogTemplate(UINT id);

// Adds a template (kept by pointer; it must outlive its use) or replaces the
// one with the same id.
void AfxRegisterDialogTemplate(const CDialogTemplate* tmpl);
void AfxUnregisterDialogTemplate(UINT id);

// The built-in tables, one file per group of dialogs.
const std::vector<CDialogTemplate>& StandardDialogTemplates();
