#pragma once
// Small helpers of the windows' builders: a control named after its control
// (its objectName, which tests and readers look it up by), and the program's
// UTF-8 texts as Qt's.
#include <QString>
#include <string>

namespace tavlo {

template <class W>
W* Named(W* w, const char* name) {
    w->setObjectName(QString::fromLatin1(name));
    return w;
}

inline QString Qs(const std::string& s) {
    return QString::fromStdString(s);
}

}  // namespace tavlo
