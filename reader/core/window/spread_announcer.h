// Tells assistive tools (screen readers) that the page view shows other
// text: after a turn, a jump, the book opened or closed, or the book laid out
// anew, the main window's client object announces a new name and value
// (EVENT_OBJECT_NAMECHANGE, EVENT_OBJECT_VALUECHANGE). What they then read
// is tools/page_accessible's.
#pragma once

// Announces when the shown spread differs from the one last announced.
void AnnounceShownSpread(void);
