// The keys and characters that open the Links dialog from a list or a preview.
#pragma once

#include "platform/types.h"

// 1 when a key (WM_KEYDOWN) opened the Links dialog of the selected item: the period key.
int HandleLinksKey(UINT key);
// 1 when a character (WM_CHAR) opened it.
int HandleLinksChar(WCHAR ch);
