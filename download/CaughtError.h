#pragma once
// The description of a caught error lives in the core, where the logbook
// chooser that both logbook dialogs share reports its failures too.

#include "platform/CaughtError.h"
