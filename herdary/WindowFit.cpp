/*
 * Measures how wide a control's text needs to be and lays controls out in a row. PlaceRow uses
 * TextWidthOf, so each slot grows to fit its text.
 */
#include "herdary/WindowFit.h"

#include <QAbstractButton>
#include <QCheckBox>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QStyle>
#include <algorithm>

namespace herdary {
namespace {

// The text as drawn: a "&" marks the shortcut letter and takes no room ("&&" is one "&").
QString Drawn(QString text) {
  // "&&" is parked as QChar(1) so that removing single "&" signs keeps it: "Save && &Exit" becomes
  // "Save & Exit".
  text.replace("&&", QChar(1));
  text.remove('&');
  text.replace(QChar(1), '&');
  return text;
}

}  // namespace

int TextWidthOf(QWidget* control) {
  if (auto* label = qobject_cast<QLabel*>(control)) {
    // An empty label measures 0, so its written width stands.
    return label->text().isEmpty() ? 0 : label->sizeHint().width();
  }
  if (qobject_cast<QRadioButton*>(control) != nullptr ||
      qobject_cast<QCheckBox*>(control) != nullptr) {
    return control->sizeHint().width();
  }
  if (auto* button = qobject_cast<QPushButton*>(control)) {
    if (button->text().isEmpty()) return 0;
    // What the button's own size hint counts, without the style's smallest button width.
    const QStyle* style = button->style();
    int width = button->fontMetrics().horizontalAdvance(Drawn(button->text())) +
                2 * style->pixelMetric(QStyle::PM_ButtonMargin, nullptr, button) +
                2 * style->pixelMetric(QStyle::PM_DefaultFrameWidth, nullptr, button);
    // An icon adds its width plus 4 pixels of spacing.
    if (!button->icon().isNull()) width += button->iconSize().width() + 4;
    return width;
  }
  if (auto* group = qobject_cast<QGroupBox*>(control)) {
    return group->fontMetrics().horizontalAdvance(group->title()) + 24;
  }
  // Any other control measures 0, so PlaceRow uses the slot's written width.
  return 0;
}

// Each slot is placed at the larger of its own left and the previous right edge plus gap, widened
// to its text width, and centred vertically in height when it has its own height. With gap 6, a
// slot at 10 and 50 wide ends at 60, and a next slot asking for 40 starts at 66. An empty line
// returns -gap.
int PlaceRow(int top, int height, std::initializer_list<TSlot> line, int gap) {
  int right = -gap;
  for (const TSlot& slot : line) {
    const int left = std::max(slot.left, right + gap);
    const int width = std::max(slot.width, TextWidthOf(slot.control));
    const int own = slot.height > 0 ? slot.height : height;
    slot.control->setGeometry(left, top + (height - own) / 2, width, own);
    right = left + width;
  }
  return right;
}

}  // namespace herdary
