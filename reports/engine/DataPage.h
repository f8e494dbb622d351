#pragma once
// The data and profile page: banner, dive computer model, the General Info,
// Settings and Technical Info blocks and the profile graph in a shadowed frame.

#include "page/PageRect.h"

class Dive;
class Profile;
struct PageContext;

void printProfileData(PageContext& context, const Profile& profile);
void printGeneralInfo(PageContext& context, const Dive& dive, PageRect& rect);
void printSettingsInfo(PageContext& context, const Dive& dive, PageRect& rect);
void printTechnicalInfo(PageContext& context, const Dive& dive, PageRect& rect);
