#include "TFormTitul.h"

#include <gtest/gtest.h>

#include <QElapsedTimer>
#include <QGuiApplication>
#include <QImage>
#include <QMouseEvent>
#include <QScreen>
#include <set>

#include "platform/Cp1251.h"
#include "support_ui/WindowScript.h"
#include "ui/QtText.h"

namespace rabbit {
namespace {

using namespace qx::literals;

class TFormTitulTest : public ::testing::Test {
 protected:
  // Processes events until `done` holds (ten seconds at most, so that a timer that never
  // ticks fails the test instead of hanging it).
  static void WaitUntil(const std::function<bool()>& done) {
    QElapsedTimer clock;
    clock.start();
    while (!done() && clock.elapsed() < 10000) {
      QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents, 50);
    }
  }

  static void Press(QWidget* target) {
    const QPointF at(target->width() / 2.0, target->height() / 2.0);
    QMouseEvent press(QEvent::MouseButtonPress, at, target->mapToGlobal(at), Qt::LeftButton,
                      Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::sendEvent(target, &press);
  }

  QApplication& application = qx::EnsureApplication();  // before any widget
  TFormTitul titul{" Версия 1 "_cp};
};

TEST_F(TFormTitulTest, BorderlessCentredWithNameAndVersion) {
  titul.show();
  EXPECT_TRUE(titul.windowFlags().testFlag(Qt::FramelessWindowHint));
  EXPECT_EQ(titul.size(), QSize(368, 213));
  const QRect screen = QGuiApplication::primaryScreen()->availableGeometry();
  EXPECT_LE((titul.geometry().center() - screen.center()).manhattanLength(), 1);
  EXPECT_EQ(titul.LabelName->text(), qx::ToQString("ПО Фермикс"_cp));
  EXPECT_EQ(titul.LabelVersion->text(), qx::ToQString(" Версия 1 "_cp));
  // The labels lie on the bottom of the picture's panel, the version at the left.
  EXPECT_GE(titul.LabelName->geometry().top(), titul.Image1->geometry().bottom());
  EXPECT_EQ(titul.LabelVersion->geometry().left(), titul.Image1->geometry().left());
  EXPECT_LE(titul.LabelVersion->geometry().bottom() + 1, titul.height());
}

TEST_F(TFormTitulTest, PictureIsDrawnOverItsWholeArea) {
  titul.show();
  const QImage picture = titul.Image1->grab().toImage();
  std::set<QRgb> colours;
  for (int y = 0; y < picture.height(); y += 2) {
    for (int x = 0; x < picture.width(); x += 2) colours.insert(picture.pixel(x, y));
  }
  EXPECT_GT(colours.size(), 50u);
  // Sky at the top, meadow at the bottom: the drawing is stretched to the corners.
  const QColor sky = picture.pixelColor(2, 2);
  const QColor meadow = picture.pixelColor(2, picture.height() - 3);
  EXPECT_GT(sky.blue(), sky.green());
  EXPECT_GT(sky.blue(), sky.red());
  EXPECT_GT(meadow.green(), meadow.red());
  EXPECT_GT(meadow.green(), meadow.blue());
}

// The timers' periods are read from them; their ticks are brought on at once (a period of 0),
// so that the test follows the timer's wiring without waiting the seconds out.
TEST_F(TFormTitulTest, WaitTimerStopsAtItsFirstTick) {
  EXPECT_EQ(titul.TimerWait->interval(), 2000);
  titul.show();
  titul.TimerWait->setInterval(0);
  titul.TimerWait->start();
  WaitUntil([this] { return !titul.TimerWait->isActive(); });
  EXPECT_FALSE(titul.TimerWait->isActive());
  EXPECT_TRUE(titul.isVisible());
}

TEST_F(TFormTitulTest, ClickOnPictureOrLabelStopsTheWait) {
  titul.show();
  for (QWidget* target : {titul.Image1, static_cast<QWidget*>(titul.LabelName),
                          static_cast<QWidget*>(titul.LabelVersion)}) {
    titul.TimerWait->start();
    Press(target);
    EXPECT_FALSE(titul.TimerWait->isActive()) << target->objectName().toStdString();
  }
}

TEST_F(TFormTitulTest, KeyStopsTheWait) {
  qx::WindowScript script;
  bool pressed = false;
  script.OnShow("TFormTitul", [&pressed](qx::ShownWindow& window) {
    window.Key(Qt::Key_A);
    pressed = true;
  });
  titul.TimerWait->start();
  titul.show();
  WaitUntil([&pressed] { return pressed; });
  EXPECT_FALSE(titul.TimerWait->isActive());
  EXPECT_LT(titul.TimerWait->remainingTime(), 0);
}

TEST_F(TFormTitulTest, CloseTimerClosesTheWindowAfterASecond) {
  EXPECT_EQ(titul.TimerClose->interval(), 1000);
  titul.show();
  titul.TimerClose->setInterval(0);
  titul.TimerClose->start();
  WaitUntil([this] { return !titul.isVisible(); });
  EXPECT_FALSE(titul.isVisible());
  EXPECT_FALSE(titul.TimerClose->isActive());
}

}  // namespace
}  // namespace rabbit
