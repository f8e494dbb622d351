#pragma once
// The data and profile page: banner, dive computer model, the General Info,
// Settings and Technical Info blocks and the profile graph in a shadowed frame.
// A block's column moves right and the block widens where the language's
// labels need it (its labels' face shrinks where the page has no more room).

#include "page/PageRect.h"

class Dive;
class Profile;
struct PageContext;

// Where the data page's blocks stand on a page `scaleWidth` x `scaleHeight`
// twips large (their sizes are their own).
struct DataPageBlocks {
    PageRect general, settings, technical;
};
DataPageBlocks dataPageBlocks(double scaleWidth, double scaleHeight);

void printProfileData(PageContext& context, const Profile& profile);
void printGeneralInfo(PageContext& context, const Dive& dive, PageRect& rect);
void printSettingsInfo(PageContext& context, const Dive& dive, PageRect& rect);
void printTechnicalInfo(PageContext& context, const Dive& dive, PageRect& rect);
