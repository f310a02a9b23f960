#pragma once
// A panel as the forms draw them: up to two one-pixel bevels (the outer one at the edge, the
// inner one inside it) that also narrow the area its aligned children fill, and a resize
// handler of its own that the form or a list placed on it may take.

#include <QFrame>
#include <functional>

namespace qx {

enum class TQXBevel { None, Lowered, Raised };

class TQXPanel : public QFrame {
  Q_OBJECT

 public:
  // Named `name`, without bevels.
  TQXPanel(QWidget* parent, const QString& name);

  void SetBevels(TQXBevel inner, TQXBevel outer);
  TQXBevel BevelInner() const { return inner_; }
  TQXBevel BevelOuter() const { return outer_; }

  // Called after every resize, once the aligned children have been placed.
  std::function<void()> OnResize;

 protected:
  void paintEvent(QPaintEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;

 private:
  TQXBevel inner_ = TQXBevel::None;
  TQXBevel outer_ = TQXBevel::None;
};

}  // namespace qx
