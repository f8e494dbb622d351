#pragma once
// The screen logic of a class identifier ("VUMO.DisplayKavo", ...); none for an
// identifier that names no screen.

#include "display/DisplayScreen.h"

#include <QString>
#include <memory>

std::unique_ptr<DisplayScreen> createScreen(const QString& classId);
