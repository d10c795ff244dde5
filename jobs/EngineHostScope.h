#pragma once
// Makes a form the engine's host for the length of one call, so the survey
// and the conversion pass report progress to it and see its Running flag.
#include "engine/file/EngineHost.h"

namespace tavlo {

class EngineHostScope {
public:
    explicit EngineHostScope(EngineHost& host) : previous_(&EngineHostGet()) {
        EngineHostSet(&host);
    }
    ~EngineHostScope() { EngineHostSet(previous_); }
    EngineHostScope(const EngineHostScope&) = delete;
    EngineHostScope& operator=(const EngineHostScope&) = delete;

private:
    EngineHost* previous_;
};

}  // namespace tavlo
