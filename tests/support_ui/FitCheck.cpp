/*
 * Walks every visible child of a shown window and compares the room each text needs, measured with
 * the control's own font metrics and style, against the room the control has. Findings collects
 * one readable line per shortfall; each Check function handles one control kind, and
 * CheckInsideParent then tests whether the control itself reaches past its parent. Tool bars are
 * checked first for buttons pushed behind the extension mark, and that mark is skipped in the
 * later walk.
 */
#include "support_ui/FitCheck.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollBar>
#include <QStyle>
#include <QStyleOptionButton>
#include <QStyleOptionComboBox>
#include <QToolBar>
#include <QToolButton>

namespace qx {
namespace {

// A bounding rectangle so large that measuring never clips a text.
constexpr int kUnbounded = 100000;
constexpr int kLineEditMargins = 4;  // a line edit's text keeps 2 pixels from each side
constexpr int kGroupTitleIndent = 16;

// Gathers the shortfalls of one window; each line names the control by object name, or by class
// when it has none.
class Findings {
 public:
  explicit Findings(const QWidget* window) : window_(window) {}

  void Add(const QWidget* control, const QString& what, int needed, int given) {
    const QString name = control->objectName().isEmpty()
                             ? QString::fromLatin1(control->metaObject()->className())
                             : control->objectName();
    lines_.push_back(QString("%1 in %2: %3 needs %4, has %5")
                         .arg(name, window_->objectName(), what)
                         .arg(needed)
                         .arg(given)
                         .toStdString());
  }
  void Check(const QWidget* control, const QString& what, int needed, int given) {
    // Equal is a fit: a text needing 75 pixels in a 75-pixel control is not reported.
    if (needed > given) Add(control, what, needed, given);
  }
  std::vector<std::string> Lines() && { return std::move(lines_); }

 private:
  const QWidget* window_;
  std::vector<std::string> lines_;
};

// The size a text takes in a control's font; `mnemonic`: a single "&" underlines, not shows.
QSize TextSize(const QWidget& control, const QString& text, bool mnemonic) {
  const int flags = mnemonic ? Qt::TextShowMnemonic : 0;
  return QFontMetrics(control.font())
      .boundingRect(QRect(0, 0, kUnbounded, kUnbounded), flags, text)
      .size();
}

QString Quoted(const QString& text) {
  return "\"" + text + "\"";
}

void CheckPushButton(const QPushButton& button, Findings& findings) {
  // The contents as the button draws them (icon, 4 pixels, text) and the style's frame and
  // margins around them; without the style's smallest width for buttons with text.
  QSize contents = TextSize(button, button.text(), true);
  if (!button.icon().isNull()) {
    // Icon and text sit side by side 4 pixels apart, so widths add and the height is the taller.
    // Example: 40-pixel text and a 16-pixel icon need 60.
    contents.rwidth() += button.iconSize().width() + 4;
    contents.rheight() = std::max(contents.height(), button.iconSize().height());
  }
  QStyleOptionButton option;
  option.initFrom(&button);
  if (button.autoDefault()) option.features |= QStyleOptionButton::AutoDefaultButton;
  if (button.isFlat()) option.features |= QStyleOptionButton::Flat;
  // The style adds its frame and margins around the contents, and these depend on the auto-default
  // and flat features set above.
  const QSize needed =
      button.style()->sizeFromContents(QStyle::CT_PushButton, &option, contents, &button);
  findings.Check(&button, Quoted(button.text()), needed.width(), button.width());
}

void CheckButton(const QAbstractButton& button, Findings& findings) {
  if (button.text().isEmpty()) return;
  if (const auto* push = qobject_cast<const QPushButton*>(&button)) {
    CheckPushButton(*push, findings);
  } else if (qobject_cast<const QToolButton*>(&button) != nullptr ||
             qobject_cast<const QCheckBox*>(&button) != nullptr ||
             qobject_cast<const QRadioButton*>(&button) != nullptr) {
    // These kinds size their hint from text, icon and indicator, so the hint's width is what they
    // need.
    findings.Check(&button, Quoted(button.text()), button.sizeHint().width(), button.width());
  }
}

void CheckLabel(const QLabel& label, Findings& findings) {
  if (label.text().isEmpty() || !label.pixmap().isNull()) return;
  // The contents rectangle less the label's margin on every side is where the text is drawn.
  const QRect room = label.contentsRect().adjusted(label.margin(), label.margin(), -label.margin(),
                                                   -label.margin());
  if (label.wordWrap()) {
    // A wrapping label can narrow its lines, so only its height at the current width can fall
    // short.
    findings.Check(&label, "wrapped " + Quoted(label.text()) + " (height)",
                   label.heightForWidth(label.width()), label.height());
    return;
  }
  // A label treats "&" as a mnemonic only when it has a buddy; otherwise the "&" is drawn and
  // measured.
  const QSize text = TextSize(label, label.text(), label.buddy() != nullptr);
  findings.Check(&label, Quoted(label.text()), text.width(), room.width());
  findings.Check(&label, Quoted(label.text()) + " (height)", text.height(), room.height());
}

void CheckComboBox(const QComboBox& combo, Findings& findings) {
  QStyleOptionComboBox option;
  option.initFrom(&combo);
  option.editable = combo.isEditable();
  option.frame = combo.hasFrame();
  // Items are drawn in the edit field, so its width from the style is the room, not the whole
  // combo box.
  const int room =
      combo.style()
          ->subControlRect(QStyle::CC_ComboBox, &option, QStyle::SC_ComboBoxEditField, &combo)
          .width();
  for (int item = 0; item < combo.count(); ++item) {
    const QString text = combo.itemText(item);
    // Example: a 90-pixel item needs 94 with the margins and is reported in a 92-pixel field.
    findings.Check(&combo, "item " + Quoted(text),
                   TextSize(combo, text, false).width() + kLineEditMargins, room);
  }
}

void CheckList(const QListWidget& list, Findings& findings) {
  for (int row = 0; row < list.count(); ++row) {
    const QListWidgetItem* item = list.item(row);
    // right() is the last pixel inside, so one more gives the width the line reaches.
    findings.Check(&list, "line " + Quoted(item->text()), list.visualItemRect(item).right() + 1,
                   list.viewport()->width());
  }
  if (list.horizontalScrollBar()->isVisible()) {
    // A shown horizontal scroll bar means some line is wider than the list, so it is reported with
    // its range as the need and nothing given.
    findings.Add(&list, "horizontal scroll bar", list.horizontalScrollBar()->maximum(), 0);
  }
}

void CheckGroupBox(const QGroupBox& box, Findings& findings) {
  if (box.title().isEmpty()) return;
  // The title starts indented from the box's edge, so the indent is added to its width.
  findings.Check(&box, Quoted(box.title()),
                 TextSize(box, box.title(), true).width() + kGroupTitleIndent, box.width());
}

// A control the window clips: it reaches past its parent's edges.
void CheckInsideParent(const QWidget& control, Findings& findings) {
  const QWidget* parent = control.parentWidget();
  // A top-level control or one without a parent widget has no parent edge to cross.
  if (parent == nullptr || control.isWindow()) return;
  const QRect place = control.geometry();
  // right() and bottom() are inclusive: a control at x 10 and 50 wide ends at 59 and needs a
  // parent 60 wide.
  findings.Check(&control, "its place (right edge)", place.right() + 1, parent->width());
  findings.Check(&control, "its place (bottom edge)", place.bottom() + 1, parent->height());
}

}  // namespace

std::vector<std::string> TextsThatDoNotFit(const QWidget* window) {
  Findings findings(window);
  for (const QToolBar* bar : window->findChildren<QToolBar*>()) {
    if (!bar->isVisibleTo(window)) continue;
    const auto* mark = bar->findChild<QToolButton*>("qt_toolbar_ext_button");
    // A visible extension mark means the bar lacks room for all its buttons; its size hint is the
    // width that would show them.
    if (mark != nullptr && mark->isVisibleTo(window)) {
      findings.Add(bar, "buttons hidden behind the extension mark", bar->sizeHint().width(),
                   bar->width());
    }
  }
  for (const QWidget* control : window->findChildren<QWidget*>()) {
    // Skips controls hidden themselves or under a hidden parent.
    if (!control->isVisibleTo(window)) continue;
    bool checked = true;
    if (const auto* button = qobject_cast<const QAbstractButton*>(control)) {
      // The extension mark was already judged with its tool bar above.
      if (button->objectName() == "qt_toolbar_ext_button") continue;
      CheckButton(*button, findings);
    } else if (const auto* label = qobject_cast<const QLabel*>(control)) {
      CheckLabel(*label, findings);
    } else if (const auto* combo = qobject_cast<const QComboBox*>(control)) {
      CheckComboBox(*combo, findings);
    } else if (const auto* list = qobject_cast<const QListWidget*>(control)) {
      CheckList(*list, findings);
    } else if (const auto* box = qobject_cast<const QGroupBox*>(control)) {
      CheckGroupBox(*box, findings);
    } else {
      checked = false;
    }
    // Only the kinds measured above are also checked against their parent's edges.
    if (checked) CheckInsideParent(*control, findings);
  }
  return std::move(findings).Lines();
}

}  // namespace qx
