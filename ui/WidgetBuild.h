#pragma once
// What the windows' builders share.
#include <QString>
#include <QWidget>
#include <initializer_list>

namespace tavlo {

// The widget with its object name, the name of its control.
template <class W>
W* ObjectNamed(W* widget, const char* name) {
    widget->setObjectName(QString::fromLatin1(name));
    return widget;
}

// Tab moves the focus through the widgets in this order.
inline void TabOrderSet(std::initializer_list<QWidget*> order) {
    QWidget* const* w = order.begin();
    for (size_t i = 1; i < order.size(); ++i) QWidget::setTabOrder(w[i - 1], w[i]);
}

}  // namespace tavlo
