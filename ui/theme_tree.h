// The trees of the views (projects, wallet) are the platform's own control, white unless told
// otherwise: they take the current theme's colours each time they show.
#pragma once

#include "platform/types.h"

// The theme's background and primary text colour on the tree; nothing without a tree.
void ApplyThemeToTree(HWND tree);
