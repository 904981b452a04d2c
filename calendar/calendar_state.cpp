// The calendar views' shared state words.
#include "calendar/calendar_state.h"

DateRec WeekViewStart;
DateRec HitItemDate;
LONG HitItemDraggable = 0;
int HitItemSamePlace = -1;
LONG DayPaneScroll = 0;
RECT SelDayPaneRect{};
RECT TimelinePaneRect{};
LONG ShowNoteIcons = 1;
