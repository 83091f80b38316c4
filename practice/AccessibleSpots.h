#pragma once
// Hot spots for assistive technology. A hot spot is a graphic control,
// painted by its screen's surface with no widget of its own, so a screen
// reader would see none: a surface that is given its spots lists them as
// push buttons, each with a name, its place on the screen and a press
// action. They never take the keyboard focus: a spot the keys step to is
// announced (Announcer), the focus staying where it is.

#include <QString>
#include <functional>
#include <vector>

class FormSurface;
class TGraphicControl;

struct AccessibleSpot {
    TGraphicControl* control;
    QString name;
    std::function<void()> press;
};
using AccessibleSpotsOf = std::function<std::vector<AccessibleSpot>()>;

// The surface lists what `spots` gives, whenever asked.
void ExposeSpots(FormSurface& surface, AccessibleSpotsOf spots);
// What the surface lists now; none for a surface not given spots.
std::vector<AccessibleSpot> SpotsOf(const FormSurface* surface);
