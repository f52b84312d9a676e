#pragma once

#include "listing_view.h"

// Off at start-up; the window's "Autocorrect characters" check box turns it on.
extern bool autocorrectOn;

// One pass from line 0 over the listing the view shows, stopping at the first
// bad line; fills the code buffer and the code length.
void runAutocheck(ListingView& view);
