// Small routines the main window and the views share: pumps that drop input which arrived during a
// long operation, the reset of the global selection, the date-view test and fitting a text to a width.
#pragma once

#include <string>

#include "core/cur_item.h"
#include "platform/types.h"

void PumpMessagesSkipKeyDown();
void PumpMessagesSkipKeys();
void PumpMessagesSkipPen();
// 1 for the month, week, timeline week, dates list, year and day views.
int IsDateView(LONG viewCode);
// True for the period key as the views receive it: its own key code. The code of the '.' character
// is that of Delete, which must not count as the period.
bool IsPeriodKey(UINT key);
// The text when it fits `width` with `extra` to spare, else a copy cut to end in "..." that keeps
// at least one character. The copy lives until the next call.
const std::u16string& FitTextEllipsis(HDC dc, const std::u16string& text, int width, int extra);

// ---- The two-state arrow glyph and the refresh after one task changed.
