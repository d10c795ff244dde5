#pragma once
// The files a job never deletes outright: an older backup that a new one
// displaces, and a source whose resource fork is in no output.
#include <cstdint>

#include "platform/DriveMap.h"

namespace tavlo {

class RunRecord;

// Moves the older file at a backup name out of the way with its data: into
// the trash, or where the trash cannot take it, to the next free numbered
// name beside it ("x(2).bak"), which the run then tells. True when the name
// is free afterwards.
bool OlderBakAside(const HostPath& bak, RunRecord* record);

// True when the source must stay although its deletion was asked for: a
// MacBinary source with a resource fork, which no output holds. The run
// tells which sources it kept.
bool SourceKeptForFork(uint32_t rsrcForkLen, const HostPath& source, RunRecord* record);

}  // namespace tavlo
