#pragma once
// The floating tissue window "Tissue Display" as one host drives it.

#include "FloatingWindowAdapter.h"
#include "frmDisplayTissue.h"

using FloatingTissueAdapter = FloatingWindowAdapter<frmDisplayTissue>;
