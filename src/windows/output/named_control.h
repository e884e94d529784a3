#pragma once

// The publishing windows name each control by its id in the dialog
// template, so that a control is found by the id the rest of the program
// and its tests know it by.

#include <QString>
#include <QWidget>

namespace vorrel {

template <typename Widget>
Widget* NamedControl(Widget* widget, int id) {
  widget->setObjectName(QString::number(id));
  return widget;
}

}  // namespace vorrel
