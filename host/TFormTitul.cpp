/*
 * Builds the borderless title window: a bevelled panel filling the window, a painted picture above
 * two green bands with the name and the version, and two timers. Each timer's handler stops its
 * own timer on the first tick. The wait timer's tick does nothing else, so its running or stopped
 * state is the only signal it gives. A mouse press on the picture or a label, or a key press,
 * stops it early. The close timer's tick closes the window. The window is centred on the primary
 * screen and takes the focus when shown.
 */
#include "TFormTitul.h"

#include <QEvent>
#include <QGuiApplication>
#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <QRadialGradient>
#include <QScreen>

#include "platform/Cp1251.h"
#include "ui/QtText.h"

namespace rabbit {
namespace {

using namespace qx::literals;

constexpr int kWidth = 368;
constexpr int kHeight = 213;
constexpr int kBevels = 2;  // the panel's raised and lowered one-pixel bevels
constexpr int kNameHeight = 34;
constexpr int kVersionHeight = 18;
// Background of both labels, behind white text.
const QColor kGreen(0, 128, 0);

// The picture is drawn on this logical canvas and stretched to the widget's size.
constexpr qreal kCanvasWidth = 364;
// With the constructor's sizes the picture is 364 by 157 pixels: 368 minus two bevels on each
// side, and 213 minus the bevels, the 18-pixel version band and the 34-pixel name band. So the
// canvas maps at scale 1.
constexpr qreal kCanvasHeight = 157;

// A farm at summer noon: sky, sun, hills, a hutch, a meadow, a rabbit and a carrot.
class TitulPicture : public QWidget {
 public:
  using QWidget::QWidget;

 protected:
  void paintEvent(QPaintEvent*) override {
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    // Canvas units are stretched to whatever size the widget has, so the drawing code works only
    // in canvas units.
    p.scale(width() / kCanvasWidth, height() / kCanvasHeight);
    // Shapes are filled without outlines; every painter that strokes lines sets the pen back to
    // NoPen before returning, so later fills get no outline.
    p.setPen(Qt::NoPen);
    // Painted back to front, so the hutch, rabbit and carrot cover the meadow under them.
    PaintLandscape(p);
    PaintHutch(p);
    PaintRabbit(p);
    PaintCarrot(p);
  }

 private:
  static void PaintLandscape(QPainter& p) {
    // The gradient spans only y 0 to 100; below that it pads with its last colour, which the hills
    // and meadow cover anyway.
    QLinearGradient sky(0, 0, 0, 100);
    sky.setColorAt(0, QColor(86, 156, 226));
    sky.setColorAt(1, QColor(206, 232, 250));
    p.fillRect(QRectF(0, 0, kCanvasWidth, kCanvasHeight), sky);

    // The glow fades to alpha 0 at radius 34, around the solid sun of radius 15.
    QRadialGradient glow(300, 30, 34);
    glow.setColorAt(0, QColor(255, 250, 200));
    glow.setColorAt(1, QColor(255, 250, 200, 0));
    p.setBrush(glow);
    p.drawEllipse(QPointF(300, 30), 34, 34);
    p.setBrush(QColor(255, 214, 64));
    p.drawEllipse(QPointF(300, 30), 15, 15);

    // Each ground path is closed down to the canvas's bottom corners, so its fill reaches the
    // bottom; the meadow then covers the lower part of the hills.
    QPainterPath hills(QPointF(0, 92));
    hills.cubicTo(60, 62, 120, 70, 180, 86);
    hills.cubicTo(240, 66, 310, 60, kCanvasWidth, 84);
    hills.lineTo(kCanvasWidth, kCanvasHeight);
    hills.lineTo(0, kCanvasHeight);
    p.setBrush(QColor(70, 140, 60));
    p.drawPath(hills);

    QLinearGradient meadow(0, 96, 0, kCanvasHeight);
    meadow.setColorAt(0, QColor(120, 190, 80));
    meadow.setColorAt(1, QColor(60, 150, 40));
    QPainterPath field(QPointF(0, 104));
    field.cubicTo(120, 92, 250, 100, kCanvasWidth, 96);
    field.lineTo(kCanvasWidth, kCanvasHeight);
    field.lineTo(0, kCanvasHeight);
    p.setBrush(meadow);
    p.drawPath(field);

    p.setPen(QPen(QColor(40, 110, 30), 1.2));
    for (int x = 6; x < kCanvasWidth; x += 17) {
      // Grass tufts every 17 units from x 6, at three heights by x % 3: x 6 gives 0 and base 150,
      // x 23 gives 2 and base 126, x 40 gives 1 and base 138.
      const qreal base = 150 - (x % 3) * 12;
      p.drawLine(QPointF(x, base), QPointF(x - 3, base - 8));
      p.drawLine(QPointF(x, base), QPointF(x + 3, base - 9));
    }
    p.setPen(Qt::NoPen);
  }

  static void PaintHutch(QPainter& p) {
    p.setBrush(QColor(150, 90, 45));
    p.drawRect(QRectF(24, 70, 70, 44));
    QPainterPath roof(QPointF(16, 72));
    roof.lineTo(59, 44);
    roof.lineTo(102, 72);
    roof.closeSubpath();
    p.setBrush(QColor(160, 40, 30));
    p.drawPath(roof);
    p.setBrush(QColor(70, 40, 20));
    p.drawRect(QRectF(50, 88, 18, 26));
    p.setPen(QPen(QColor(110, 65, 30), 1));
    // Plank lines at y 78, 86, 94, 102 and 110, all inside the wall that ends at 114.
    for (qreal y = 78; y < 114; y += 8) p.drawLine(QPointF(24, y), QPointF(94, y));
    p.setPen(Qt::NoPen);
  }

  static void PaintRabbit(QPainter& p) {
    const QColor fur(236, 232, 224);
    const QColor shade(200, 192, 182);
    // A translucent shadow (alpha 40) under the rabbit's paws.
    p.setBrush(QColor(0, 0, 0, 40));
    p.drawEllipse(QPointF(196, 142), 42, 6);

    p.setBrush(shade);
    // save and restore keep each ear's rotation from carrying over to later shapes. The shaded far
    // ear is drawn first, and both ears are drawn before the head so it covers their bases.
    p.save();
    p.translate(214, 66);
    p.rotate(14);
    p.drawEllipse(QPointF(0, -22), 6, 24);
    p.restore();
    p.setBrush(fur);
    p.save();
    p.translate(224, 68);
    p.rotate(28);
    p.drawEllipse(QPointF(0, -22), 6.5, 25);
    // The pink inner ear lies inside the same rotated frame as the near ear.
    p.setBrush(QColor(240, 170, 180));
    p.drawEllipse(QPointF(0, -22), 3, 18);
    p.restore();

    p.setBrush(fur);
    p.drawEllipse(QPointF(192, 116), 36, 26);
    p.drawEllipse(QPointF(162, 112), 8, 8);   // tail
    p.drawEllipse(QPointF(222, 86), 18, 16);  // head
    p.setBrush(shade);
    p.drawEllipse(QPointF(208, 138), 12, 5);  // front paw
    p.drawEllipse(QPointF(176, 138), 16, 6);  // hind paw
    p.setBrush(QColor(40, 30, 30));
    p.drawEllipse(QPointF(228, 82), 2.6, 2.8);
    p.setBrush(QColor(230, 120, 140));
    p.drawEllipse(QPointF(239, 89), 2.2, 1.8);
  }

  static void PaintCarrot(QPainter& p) {
    // A triangle for the carrot, with three leaf strokes fanning out from its wide end.
    QPainterPath carrot(QPointF(256, 128));
    carrot.lineTo(290, 118);
    carrot.lineTo(292, 128);
    carrot.closeSubpath();
    p.setBrush(QColor(245, 130, 30));
    p.drawPath(carrot);
    p.setPen(QPen(QColor(30, 120, 30), 2));
    p.drawLine(QPointF(291, 123), QPointF(302, 114));
    p.drawLine(QPointF(291, 123), QPointF(304, 121));
    p.drawLine(QPointF(291, 123), QPointF(300, 109));
    p.setPen(Qt::NoPen);
  }
};

// Fills a label with the green band colour and white text.
QLabel* AddGreenLabel(QWidget* parent, const char* name, const std::string& text, const QFont& font,
                      Qt::Alignment alignment, const QRect& geometry) {
  auto* label = new QLabel(qx::ToQString(text), parent);
  label->setObjectName(name);
  label->setFont(font);
  label->setAlignment(alignment);
  // Without auto-fill the label would not paint its palette's Window colour, and the band would
  // show the panel behind it.
  label->setAutoFillBackground(true);
  QPalette palette = label->palette();
  palette.setColor(QPalette::Window, kGreen);
  palette.setColor(QPalette::WindowText, Qt::white);
  label->setPalette(palette);
  label->setGeometry(geometry);
  return label;
}

// Sizes are set in pixels to fit the fixed pixel heights of the bands. The style hint guides the
// choice of a font when the named family is missing.
QFont TitleFont(const QString& family, QFont::StyleHint hint, int pixelSize) {
  QFont font(family);
  font.setStyleHint(hint);
  font.setPixelSize(pixelSize);
  font.setBold(true);
  font.setItalic(true);
  return font;
}

// The timer is not started here. QTimer repeats by default, which is why each tick handler stops
// its own timer.
QTimer* AddTimer(QObject* parent, const char* name, int intervalMs) {
  auto* timer = new QTimer(parent);
  timer->setObjectName(name);
  timer->setInterval(intervalMs);
  return timer;
}

}  // namespace

TFormTitul::TFormTitul(const std::string& versionText)
    : QWidget(nullptr, Qt::Window | Qt::FramelessWindowHint) {
  setObjectName("FormTitul");
  setFixedSize(kWidth, kHeight);
  // Without a strong focus policy the frameless window would get no key presses for keyPressEvent.
  setFocusPolicy(Qt::StrongFocus);

  Panel1 = new qx::TQXPanel(this, "Panel1");
  Panel1->SetBevels(qx::TQXBevel::Lowered, qx::TQXBevel::Raised);
  Panel1->setGeometry(0, 0, kWidth, kHeight);
  const int inner = kWidth - 2 * kBevels;
  const int nameTop = kHeight - kBevels - kVersionHeight - kNameHeight;

  Image1 = new TitulPicture(Panel1);
  Image1->setObjectName("Image1");
  // The picture fills the panel inside the bevels, down to the name band.
  Image1->setGeometry(kBevels, kBevels, inner, nameTop - kBevels);
  LabelName =
      AddGreenLabel(Panel1, "LabelName", "ПО Фермикс"_cp, TitleFont("serif", QFont::Serif, 24),
                    Qt::AlignCenter, {kBevels, nameTop, inner, kNameHeight});
  LabelVersion = AddGreenLabel(
      Panel1, "LabelVersion", versionText, TitleFont("sans-serif", QFont::SansSerif, 12),
      Qt::AlignLeft | Qt::AlignVCenter, {kBevels, nameTop + kNameHeight, inner, kVersionHeight});
  // A click lands on the child under the mouse, not on the window, so the window watches its three
  // children through this filter.
  for (QWidget* clickable :
       {Image1, static_cast<QWidget*>(LabelName), static_cast<QWidget*>(LabelVersion)}) {
    clickable->installEventFilter(this);
  }

  TimerWait = AddTimer(this, "TimerWait", 2000);
  connect(TimerWait, &QTimer::timeout, this, &TFormTitul::TimerWaitTimer);
  TimerClose = AddTimer(this, "TimerClose", 1000);
  connect(TimerClose, &QTimer::timeout, this, &TFormTitul::TimerCloseTimer);

  if (const QScreen* screen = QGuiApplication::primaryScreen()) {
    // Moves the window so its centre sits on the centre of the screen's available area; with no
    // primary screen it stays where it is.
    move(screen->availableGeometry().center() - rect().center());
  }
}

void TFormTitul::TimerWaitTimer() {
  // Stopping an inactive QTimer does nothing, so a click or key after the tick is harmless.
  TimerWait->stop();
}

void TFormTitul::TimerCloseTimer() {
  TimerClose->stop();
  close();
}

void TFormTitul::FormKeyDown() {
  TimerWaitTimer();
}

bool TFormTitul::eventFilter(QObject* watched, QEvent* event) {
  // The filter only observes; it returns the base result, so the child still receives the press.
  if (event->type() == QEvent::MouseButtonPress) TimerWaitTimer();
  return QWidget::eventFilter(watched, event);
}

void TFormTitul::keyPressEvent(QKeyEvent* event) {
  FormKeyDown();
  // The key goes on to the base afterwards, so unhandled keys propagate as usual.
  QWidget::keyPressEvent(event);
}

void TFormTitul::showEvent(QShowEvent* event) {
  QWidget::showEvent(event);
  // Without a title bar nothing else gives the window the focus its keys need.
  activateWindow();
  setFocus();
}

}  // namespace rabbit
