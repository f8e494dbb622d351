#pragma once
// The windows are designed with Tahoma and Verdana. Linux desktops rarely have
// them, so each maps to the installed face with the closest widths: captions
// then fit the places the layouts give them. The dive computer screens' digit
// faces map to the seven-segment faces of DSEG.

void installFontSubstitutions();
