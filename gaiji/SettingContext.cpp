#include "gaiji/SettingContext.h"

#include "gaiji/GaijiTable.h"
#include "settings/Setting.h"

namespace tavlo {

EngineContext SettingContextGet() {
    EngineContext ctx;
    ctx.ConvMode = Setting.ConvMode;
    ctx.LineSize = Setting.LineSize;
    ctx.BinRate = Setting.BinRate;
    ctx.Gaiji = &GaijiCodeTable;
    return ctx;
}

}  // namespace tavlo
