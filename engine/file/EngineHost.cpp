/*
 * Holds the one host pointer the engine shares, never null and not owned.
 */
#include "engine/file/EngineHost.h"

namespace tavlo {
namespace {

EngineHost gIdleHost;
EngineHost* gHost = &gIdleHost;

}  // namespace

EngineHost& EngineHostGet() {
    return *gHost;
}

void EngineHostSet(EngineHost* host) {
    gHost = host ? host : &gIdleHost;
}

}  // namespace tavlo
