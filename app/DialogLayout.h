#pragma once
// Rearranges a property sheet's buttons: Apply hidden, Cancel moved into its
// place and OK into Cancel's.

class CWnd;

void LayoutDialogButtons(CWnd* pSheet);
