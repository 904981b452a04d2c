// The colours a dialog drawn on the theme's background gives its labels, check boxes and radio
// buttons when they ask (WM_CTLCOLORSTATIC, WM_CTLCOLORBTN): a control that is not told a text colour
// draws its label in the device's black, which the dark themes' backgrounds swallow.
#pragma once

#include "platform/types.h"

// Sets the DC's text colour to the theme's primary text, made to read where it would not on the
// theme's background, and its background colour to that; returns `background`, the dialog's brush of it.
INT_PTR ThemedControlColours(HDC dc, HBRUSH background);
