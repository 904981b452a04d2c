// The contact dialog's fit to the screen: the one-column layout, or the two-column one where the
// work area is wide enough, taken again when the screen turns; where the fields reach below the
// work area the dialog scrolls, and the focused field is always brought into view.
#pragma once

#include "platform/types.h"

// At WM_INITDIALOG, once the dialog fills the work area.
void InitCtsFormLayout(HWND dialog);
// WM_SIZE: the layout that fits the new shape, and the scroll range measured again.
void OnCtsFormSize(HWND dialog);
// WM_VSCROLL from the dialog's bar.
void OnCtsFormScroll(HWND dialog, WORD action);
// A field that got the focus is scrolled into view.
void ShowCtsFormField(HWND dialog, HWND field);
