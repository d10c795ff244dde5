#include "gaiji/SettingContext.h"

#include "gaiji/GaijiTable.h"
#include "settings/Setting.h"

namespace tavlo {

EngineContext SettingContextGet() {
    EngineContext ctx;
    ctx.ConvMode = Setting.ConvMode;
    ctx.LineSize = Setting.LineSize;
    // An unknown code is the default, Shift-JIS.
    ctx.OutCode = Setting.OutCode >= 1 && Setting.OutCode <= 3 ? Setting.OutCode : 0;
    ctx.BinRate = Setting.BinRate;
    ctx.Gaiji = &GaijiCodeTable;
    return ctx;
}

}  // namespace tavlo
