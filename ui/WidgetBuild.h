#pragma once
// What the windows' builders share.
#include <QString>

namespace tavlo {

// The widget with its object name, the name of its control.
template <class W>
W* ObjectNamed(W* widget, const char* name) {
    widget->setObjectName(QString::fromLatin1(name));
    return widget;
}

}  // namespace tavlo
