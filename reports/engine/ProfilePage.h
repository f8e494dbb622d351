#pragma once
// The profile page: banner, dive computer model, a short dive block, the
// profile graph over most of the page and, at the diver's sample, the tissue
// loads as bars and the decompression state as values.

#include <cstdint>

class Profile;
struct PageContext;

// A tissue bar: its height in twips (7 a per cent, capped at 120 per cent) and
// whether it shows an overload (above 100 per cent).
struct TissueBar {
    int height;
    bool overloaded;
};
TissueBar tissueBar(int percent);

// The frame of the tissue bars (twips from the page's top) and the line the
// bars stand on: the highest bar (840) ends 50 twips under the frame's top.
inline constexpr double TissueFrameTop = 1260;
inline constexpr double TissueFrameBottom = 2200;
inline constexpr double TissueBarBase = 2150;

void printProfileOnly(PageContext& context, const Profile& profile, int16_t position);
