#pragma once
// The version window fomVersion ("Tavlo バージョン情報") as plain data, and
// what its controller asks of a view.
#include <string>

#include "settings/SettingsWindow.h"

namespace tavlo {

struct VersionControls {
    std::string Label1;  // the program
    std::string Label2;  // its version
    bool operator==(const VersionControls&) const = default;
};

class VersionView : public SettingsWindowView {
public:
    virtual void ControlsShow(const VersionControls& controls) = 0;
};

}  // namespace tavlo
