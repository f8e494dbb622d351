/*
 * Starts new notes at zeroDateTime(), since a default-constructed QDateTime is invalid.
 */
#include "model/DiveInfo.h"

#include "model/Dive.h"

diveInfo::diveInfo() : m_dateTime(zeroDateTime()) {}
