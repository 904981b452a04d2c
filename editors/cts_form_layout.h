// The contact dialog's fit to the screen: the one-column layout, or the two-column one where the
// work area is wide enough, taken again when the screen turns. Where the fields reach below the
// work area the dialog scrolls (its templates are made to), the focused field kept in view.
#pragma once

#include "platform/types.h"

// At WM_INITDIALOG, once the dialog fills the work area.
void InitCtsFormLayout(HWND dialog);
// WM_SIZE: the layout that fits the new shape.
void OnCtsFormSize(HWND dialog);
