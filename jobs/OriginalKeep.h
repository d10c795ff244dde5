#pragma once
// The files a job never deletes outright: an older backup that a new one
// displaces, and a source whose resource fork is in no output.
#include <cstdint>
#include <optional>
#include <string>

#include "platform/DriveMap.h"

namespace tavlo {

class RunRecord;

// True when FileMode keeps nothing of an old output: no backup at all. An
// output whose backup name is its own ("x.bak") is an older backup, which
// goes aside like any other.
bool NothingKept();

// Where OlderBakAside put the older file, so that a job which fails after it
// can put it back: the file's path in the trash, or its numbered name.
struct OlderBakPlace {
    std::string trashedHost;
    std::optional<HostPath> aside;
};
// Puts the older file back at `bak`; false when it stays where it went.
bool OlderBakBack(const OlderBakPlace& place, const HostPath& bak, RunRecord* record);

// Moves the older file at a backup name out of the way with its data: into
// the trash, or where the trash cannot take it, to the next free numbered
// name beside it ("x(2).bak"), which the run then tells. True when the name
// is free afterwards.
bool OlderBakAside(const HostPath& bak, RunRecord* record, OlderBakPlace* place = nullptr);

// True when the source must stay although its deletion was asked for: a
// MacBinary source with a resource fork, which no output holds. The run
// tells which sources it kept.
bool SourceKeptForFork(uint32_t rsrcForkLen, const HostPath& source, RunRecord* record);

}  // namespace tavlo
