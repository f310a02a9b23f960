// The program in Russian: the default locale, Qt's own texts from its Russian translation, and
// calendars that write month and weekday names with a capital.
#include "ui/QtRussian.h"

#include <gtest/gtest.h>

#include <QCalendarWidget>
#include <QDialogButtonBox>
#include <QFileInfo>
#include <QLibraryInfo>
#include <QMenu>
#include <QPaintEngine>
#include <QPushButton>
#include <QTableView>
#include <QTextItem>
#include <QToolButton>

#include "support_ui/WindowScript.h"

namespace qx {
namespace {

// A paint device that keeps the texts drawn on it.
class TextRecorder : public QPaintDevice {
 public:
  QStringList Texts() const { return engine_.texts; }
  // paintEngine is const but has to hand out a writable engine, which is why engine_ is mutable.
  QPaintEngine* paintEngine() const override { return &engine_; }

 protected:
  // A 1000 by 1000 surface at 96 dpi and 32 bits gives a rendered widget room and a usual
  // resolution. Every other metric gets 1.
  int metric(PaintDeviceMetric metric) const override {
    switch (metric) {
      case PdmWidth:
      case PdmHeight:
        return 1000;
      case PdmDpiX:
      case PdmDpiY:
      case PdmPhysicalDpiX:
      case PdmPhysicalDpiY:
        return 96;
      case PdmDepth:
        return 32;
      default:
        return 1;
    }
  }

 private:
  class Engine : public QPaintEngine {
   public:
    bool begin(QPaintDevice*) override { return true; }
    bool end() override { return true; }
    void updateState(const QPaintEngineState&) override {}
    void drawPixmap(const QRectF&, const QPixmap&, const QRectF&) override {}
    // Shapes are left out (the defaults of the two forms call each other).
    void drawPolygon(const QPointF*, int, PolygonDrawMode) override {}
    void drawPolygon(const QPoint*, int, PolygonDrawMode) override {}
    // Only each item's text is kept, not its place or font, so a test can only ask whether a
    // string was drawn.
    void drawTextItem(const QPointF&, const QTextItem& item) override { texts << item.text(); }
    Type type() const override { return User; }
    QStringList texts;
  };
  mutable Engine engine_;
};

class Russian : public testing::Test {
 protected:
  // The default locale is saved before UseRussian runs and restored by the destructor, so tests
  // after this fixture keep the locale they had.
  Russian() : saved_(QLocale()) { UseRussian(EnsureApplication()); }
  ~Russian() override { QLocale::setDefault(saved_); }

 private:
  QLocale saved_;
};

TEST_F(Russian, CalendarsWriteMonthsAndWeekdaysWithACapital) {
  EXPECT_EQ(QLocale().language(), QLocale::Russian);
  QCalendarWidget calendar;
  calendar.setSelectedDate(QDate(2012, 12, 3));
  calendar.show();
  auto* month = calendar.findChild<QToolButton*>("qt_calendar_monthbutton");
  ASSERT_NE(month, nullptr);
  EXPECT_EQ(month->text(), "Декабрь");
  EXPECT_EQ(month->menu()->actions().at(0)->text(), "Январь");
  // setCurrentPage shows January 2013 while the selection stays on 3 December 2012. The month
  // button must follow the page shown.
  calendar.setCurrentPage(2013, 1);
  EXPECT_EQ(month->text(), "Январь") << "a turned page too";

  TextRecorder drawn;
  // The weekday headers are checked as drawn text. Rendering the grid onto the recorder collects
  // every text item, the header Пн as well as the day numbers.
  calendar.findChild<QTableView*>("qt_calendar_calendarview")->render(&drawn);
  EXPECT_TRUE(drawn.Texts().contains("Пн")) << drawn.Texts().join(' ').toStdString();
  EXPECT_FALSE(drawn.Texts().contains("пн"));
  EXPECT_TRUE(drawn.Texts().contains("31")) << "the days are drawn as before";
}

TEST_F(Russian, QtsOwnTextsComeFromItsRussianTranslation) {
  const QString translations = QLibraryInfo::path(QLibraryInfo::TranslationsPath);
  // The expected Cancel text depends on qtbase_ru.qm in Qt's translations folder, so without that
  // file the test is skipped rather than failed.
  if (!QFileInfo::exists(translations + "/qtbase_ru.qm")) {
    GTEST_SKIP() << "Qt's Russian translation is not installed";
  }
  const QDialogButtonBox buttons(QDialogButtonBox::Cancel);
  EXPECT_EQ(buttons.button(QDialogButtonBox::Cancel)->text(), "Отмена");
}

}  // namespace
}  // namespace qx
