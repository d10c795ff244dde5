/*
 * Defines the process-wide options record, whose constructor gives each field named in the key
 * table its default.
 */
#include "settings/Setting.h"

#include "settings/SettingKeys.h"

namespace tavlo {

SettingRecord::SettingRecord() {
    for (const SettingKey& key : SettingKeys()) key.Reset(*this);
}

// The key table is constexpr, so it is ready when this global is constructed.
SettingRecord Setting;

}  // namespace tavlo
