#include "settings/Setting.h"

namespace tavlo {

SettingRecord Setting;

}  // namespace tavlo
