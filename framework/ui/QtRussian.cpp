/*
 * Switches the application to Russian and capitalizes the names that calendar widgets show.
 * UseRussian sets the default locale, loads Qt's own translations and installs CalendarWatcher on
 * the application. When a calendar is first shown, the watcher calls CapitalizeCalendar. That
 * marks the calendar, wraps its day table's delegate in CalendarDelegate for the weekday headers,
 * and rewrites the month button and menu now and on every page change.
 */
#include "ui/QtRussian.h"

#include <QAction>
#include <QApplication>
#include <QCalendarWidget>
#include <QEvent>
#include <QItemDelegate>
#include <QLibraryInfo>
#include <QLocale>
#include <QMenu>
#include <QPointer>
#include <QTableView>
#include <QToolButton>
#include <QTranslator>

namespace qx {
namespace {

constexpr const char* kCapitalized = "qxCapitalized";

// Draws the weekday header cells with capitalized names and leaves the day cells to the
// calendar's own delegate.
class CalendarDelegate : public QItemDelegate {
 public:
  CalendarDelegate(QAbstractItemDelegate* days, QObject* parent)
      : QItemDelegate(parent), days_(days) {}

  void paint(QPainter* painter, const QStyleOptionViewItem& option,
             const QModelIndex& index) const override {
    const QString text = index.data(Qt::DisplayRole).toString();
    // Day numbers and empty cells go to the original delegate. Only cells starting with a letter,
    // the weekday names, are drawn here, so that drawDisplay can capitalize them.
    if (days_ != nullptr && (text.isEmpty() || !text.front().isLetter())) {
      days_->paint(painter, option, index);
    } else {
      QItemDelegate::paint(painter, option, index);
    }
  }

  QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override {
    return days_ != nullptr ? days_->sizeHint(option, index)
                            : QItemDelegate::sizeHint(option, index);
  }

 protected:
  void drawDisplay(QPainter* painter, const QStyleOptionViewItem& option, const QRect& rect,
                   const QString& text) const override {
    QItemDelegate::drawDisplay(painter, option, rect, CalendarName(text));
  }

 private:
  // QPointer turns null if the original delegate is destroyed; this delegate then paints and sizes
  // every cell itself.
  QPointer<QAbstractItemDelegate> days_;
};

void CapitalizeMonths(QCalendarWidget& calendar) {
  if (auto* month = calendar.findChild<QToolButton*>("qt_calendar_monthbutton")) {
    month->setText(CalendarName(month->text()));
    if (QMenu* menu = month->menu()) {
      for (QAction* item : menu->actions()) item->setText(CalendarName(item->text()));
    }
  }
}

// Capitalizes every calendar as it is first shown.
class CalendarWatcher : public QObject {
 public:
  using QObject::QObject;

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override {
    if (event->type() == QEvent::Show) {
      if (auto* calendar = qobject_cast<QCalendarWidget*>(watched)) {
        // The property keeps a calendar that is shown again from getting a second delegate and a
        // second connection.
        if (!calendar->property(kCapitalized).toBool()) CapitalizeCalendar(*calendar);
      }
    }
    // The event is never consumed; the watcher only observes.
    return QObject::eventFilter(watched, event);
  }
};

}  // namespace

QString CalendarName(const QString& name) {
  if (name.isEmpty()) return name;
  return name.front().toUpper() + name.mid(1);
}

void CapitalizeCalendar(QCalendarWidget& calendar) {
  // Marked first, so the watcher skips this calendar even when CapitalizeCalendar was called
  // directly.
  calendar.setProperty(kCapitalized, true);
  if (auto* days = calendar.findChild<QTableView*>("qt_calendar_calendarview")) {
    days->setItemDelegate(new CalendarDelegate(days->itemDelegate(), days));
  }
  CapitalizeMonths(calendar);
  // The calendar writes the month's name again whenever it turns a page.
  QObject::connect(&calendar, &QCalendarWidget::currentPageChanged, &calendar,
                   [&calendar] { CapitalizeMonths(calendar); });
}

void UseRussian(QApplication& application) {
  QLocale::setDefault(QLocale(QLocale::Russian, QLocale::Russia));
  auto* translator = new QTranslator(&application);
  if (translator->load(QLocale(), "qtbase", "_",
                       QLibraryInfo::path(QLibraryInfo::TranslationsPath))) {
    QApplication::installTranslator(translator);
  } else {
    // The translator is parented to the application and freed here only when no translation file
    // could be loaded.
    delete translator;
  }
  application.installEventFilter(new CalendarWatcher(&application));
}

}  // namespace qx
