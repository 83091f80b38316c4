#pragma once
// Screens for assistive technology: each screen is a frame named by its
// title, whose children are its controls and hot spots. The scroll area
// and surface that carry them, and widgets a pupil never sees (the clip
// player, the keyboard's outline), are not listed, nor are windows that are
// not shown.

// Called by every screen; takes effect once.
void MakeScreensAccessible();
