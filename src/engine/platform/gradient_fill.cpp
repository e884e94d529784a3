/*
 * Turns a gradient into one line of text, with the bounds and angle for a linear one or the centre
 * and scales for a path, then the parts common to both.
 */
#include "engine/platform/gradient_fill.h"

namespace vorrel {

QString GradientFill::ToString() const {
  // Eight hex digits each, zero-padded and alpha first: 0xFF000000 gives #ff000000.
  const QString colours = QStringLiteral("#%1 #%2")
                              .arg(colour1, 8, 16, QLatin1Char('0'))
                              .arg(colour2, 8, 16, QLatin1Char('0'));
  QString text = type == Type::Linear
                     ? QStringLiteral("linear %1 angle %2 over %3,%4,%5,%6")
                           .arg(colours)
                           .arg(double(angle))
                           .arg(bounds.left)
                           .arg(bounds.top)
                           .arg(bounds.right)
                           .arg(bounds.bottom)
                     : QStringLiteral("path %1 centre %2,%3 scale %4,%5")
                           .arg(colours)
                           .arg(centre.x)
                           .arg(centre.y)
                           .arg(double(scaleX))
                           .arg(double(scaleY));
  text += QStringLiteral(" blend %1 focus %2").arg(static_cast<int>(blend)).arg(double(focus));
  // A width of 0 still counts as an outline and is written; a negative one adds nothing.
  if (outlineWidth >= 0) text += QStringLiteral(" outline #%1 %2").arg(outline, 8, 16, QLatin1Char('0')).arg(double(outlineWidth));
  return text;
}

}  // namespace vorrel
