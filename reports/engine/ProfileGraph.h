#pragma once
// The depth profile of one computed Profile inside a rectangle of a page: axes,
// time ticks and labels, depth grid and labels, the maximum operating depth of
// a nitrox dive, the deep stops of the RGBM models, the profile as a coloured
// line and, when `position` is 0 or more, a circle on the diver's sample.

#include "page/PageRect.h"

#include <cstdint>

class Profile;
struct PageContext;

void printProfile(PageContext& context, const Profile& profile, int16_t position, const PageRect& area);
