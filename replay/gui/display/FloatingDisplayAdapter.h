#pragma once
// The floating "Dive Computer" window as one host drives it.

#include "FloatingWindowAdapter.h"
#include "display/frmDiveComputerDisplay.h"

using FloatingDisplayAdapter = FloatingWindowAdapter<frmDiveComputerDisplay>;
