#pragma once
// The engine context of the settings in force: ConvMode, LineSize and
// BinRate of the Setting record, the gaiji table in force and the block
// kernels chosen at start-up. What the program's jobs run the engine with.
#include "engine/EngineContext.h"

namespace tavlo {

EngineContext SettingContextGet();

}  // namespace tavlo
