/*
 * Lends the context's own gaiji table, or one shared default-only table.
 */
#include "engine/EngineContext.h"

namespace tavlo {

const GaijiCodes& EngineContext::GaijiGet() const {
    static const GaijiCodes defaults = GaijiCodesDefault();
    return Gaiji ? *Gaiji : defaults;
}

}  // namespace tavlo
