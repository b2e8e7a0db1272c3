#pragma once
// The standard controls over Qt widgets: static texts, buttons (push, check,
// radio, group, owner-drawn), edit boxes, list boxes, combo boxes and scroll
// bars. Their state lives in the widget, so a window object returned by
// GetDlgItem may be used as the control class, as the program does. A control
// tells its parent of user actions with the notification codes of WinUser.h.

#include "CWnd.h"

#include <QWidget>

class QAbstractButton;
class QComboBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QPlainTextEdit;
class QScrollBar;

// Makes the widget of a control of that style (used by dialogs built from
// templates and by the control classes' Create). kind names the window
// class: "BUTTON", "STATIC", "EDIT", "LISTBOX", "COMBOBOX", "SCROLLBAR", or
// anything else for a plain window.
QWidget* AfxCreateControlWidget(const char* kind, DWORD dwStyle, const char* text, QWidget* parent);
// Text of any control widget; false when the widget is not a control.
bool AfxSetControlText(QWidget* widget, const CString& text);
bool AfxGetControlText(const QWidget* widget, CString& text);

class CStatic : public CWnd {
    DECLARE_DYNAMIC(CStatic)
public:
    BOOL Create(LPCSTR lpszText, DWORD dwStyle, const RECT& rect, CWnd* pParentWnd, UINT nID = IDC_STATIC);
    QWidget* CreateWidget(QWidget* parent) override;
};

class CButton : public CWnd {
    DECLARE_DYNAMIC(CButton)
public:
    BOOL Create(LPCSTR lpszCaption, DWORD dwStyle, const RECT& rect, CWnd* pParentWnd, UINT nID);
    QWidget* CreateWidget(QWidget* parent) override;

    [[nodiscard]] int GetCheck() const;
    void SetCheck(int nCheck);
    // Pressed look (ODS_SELECTED while the mouse holds it).
    [[nodiscard]] UINT GetState() const;
    void SetState(BOOL bHighlight);
    [[nodiscard]] UINT GetButtonStyle() const { return GetStyle() & 0xFF; }
    void SetButtonStyle(UINT nStyle, BOOL bRedraw = TRUE);

    // Owner-drawn buttons: the drawing of the button itself. The default
    // asks the parent (WM_DRAWITEM).
    virtual void DrawItem(LPDRAWITEMSTRUCT lpDrawItemStruct);
};

class CEdit : public CWnd {
    DECLARE_DYNAMIC(CEdit)
public:
    BOOL Create(DWORD dwStyle, const RECT& rect, CWnd* pParentWnd, UINT nID);
    QWidget* CreateWidget(QWidget* parent) override;

    void SetSel(int nStartChar, int nEndChar, BOOL bNoScroll = FALSE);
    void GetSel(int& nStartChar, int& nEndChar) const;
    void ReplaceSel(LPCSTR lpszNewText, BOOL bCanUndo = FALSE);
    void LimitText(int nChars = 0);
    [[nodiscard]] int GetLimitText() const;
    BOOL SetReadOnly(BOOL bReadOnly = TRUE);
    [[nodiscard]] int GetLineCount() const;
    void Clear();
    void Copy();
    void Cut();
    void Paste();
    BOOL Undo();
    [[nodiscard]] BOOL CanUndo() const;
    [[nodiscard]] BOOL GetModify() const;
    void SetModify(BOOL bModified = TRUE);
};

class CListBox : public CWnd {
    DECLARE_DYNAMIC(CListBox)
public:
    BOOL Create(DWORD dwStyle, const RECT& rect, CWnd* pParentWnd, UINT nID);
    QWidget* CreateWidget(QWidget* parent) override;

    [[nodiscard]] int GetCount() const;
    int AddString(LPCSTR lpszItem);
    int InsertString(int nIndex, LPCSTR lpszItem);
    int DeleteString(UINT nIndex);
    void ResetContent();
    [[nodiscard]] int GetCurSel() const;
    int SetCurSel(int nSelect);
    void GetText(int nIndex, CString& rString) const;
    [[nodiscard]] int GetTextLen(int nIndex) const;
    // Prefix and exact searches ignore case; they start after nStartAfter
    // (-1: from the top) and wrap round.
    [[nodiscard]] int FindString(int nStartAfter, LPCSTR lpszItem) const;
    [[nodiscard]] int FindStringExact(int nIndexStart, LPCSTR lpszFind) const;
    int SelectString(int nStartAfter, LPCSTR lpszItem);
    int SetItemData(int nIndex, DWORD dwItemData);
    [[nodiscard]] DWORD GetItemData(int nIndex) const;
    int SetItemDataPtr(int nIndex, void* pData);
    [[nodiscard]] void* GetItemDataPtr(int nIndex) const;
    [[nodiscard]] int GetTopIndex() const;
    int SetTopIndex(int nIndex);
    int GetItemRect(int nIndex, LPRECT lpRect) const;
    int SetItemHeight(int nIndex, UINT cyItemHeight);
    [[nodiscard]] int GetItemHeight(int nIndex) const;

    // Owner-drawn list boxes: the drawing of one item; the default asks the
    // parent (WM_DRAWITEM).
    virtual void DrawItem(LPDRAWITEMSTRUCT lpDrawItemStruct);
    virtual void MeasureItem(LPMEASUREITEMSTRUCT lpMeasureItemStruct);
};

class CComboBox : public CWnd {
    DECLARE_DYNAMIC(CComboBox)
public:
    BOOL Create(DWORD dwStyle, const RECT& rect, CWnd* pParentWnd, UINT nID);
    QWidget* CreateWidget(QWidget* parent) override;

    [[nodiscard]] int GetCount() const;
    int AddString(LPCSTR lpszString);
    int InsertString(int nIndex, LPCSTR lpszString);
    int DeleteString(UINT nIndex);
    void ResetContent();
    [[nodiscard]] int GetCurSel() const;
    int SetCurSel(int nSelect);
    void GetLBText(int nIndex, CString& rString) const;
    [[nodiscard]] int GetLBTextLen(int nIndex) const;
    [[nodiscard]] int FindString(int nStartAfter, LPCSTR lpszString) const;
    [[nodiscard]] int FindStringExact(int nIndexStart, LPCSTR lpszFind) const;
    // Selects the first item that begins with the text (ignoring case);
    // CB_ERR and no change when none does.
    int SelectString(int nStartAfter, LPCSTR lpszString);
    int SetItemData(int nIndex, DWORD dwItemData);
    [[nodiscard]] DWORD GetItemData(int nIndex) const;
    int SetItemDataPtr(int nIndex, void* pData);
    [[nodiscard]] void* GetItemDataPtr(int nIndex) const;
    void ShowDropDown(BOOL bShowIt = TRUE);
    [[nodiscard]] BOOL GetDroppedState() const;
    BOOL LimitText(int nMaxChars);
    int SetItemHeight(int nIndex, UINT cyItemHeight);

    virtual void DrawItem(LPDRAWITEMSTRUCT lpDrawItemStruct);
    virtual void MeasureItem(LPMEASUREITEMSTRUCT lpMeasureItemStruct);
};

class CScrollBar : public CWnd {
    DECLARE_DYNAMIC(CScrollBar)
public:
    BOOL Create(DWORD dwStyle, const RECT& rect, CWnd* pParentWnd, UINT nID);
    QWidget* CreateWidget(QWidget* parent) override;

    [[nodiscard]] int GetScrollPos() const;
    int SetScrollPos(int nPos, BOOL bRedraw = TRUE);
    void GetScrollRange(LPINT lpMinPos, LPINT lpMaxPos) const;
    void SetScrollRange(int nMinPos, int nMaxPos, BOOL bRedraw = TRUE);
};
