/*
 * While alive, each "file" URL opened through QDesktopServices goes to this object's Open method
 * instead of the desktop.
 */
#include "host/ReportDesktopRecorder.h"

#include <QDesktopServices>

namespace rabbit {

ReportDesktopRecorder::ReportDesktopRecorder() {
  QDesktopServices::setUrlHandler("file", this, "Open");
}

ReportDesktopRecorder::~ReportDesktopRecorder() {
  QDesktopServices::unsetUrlHandler("file");
}

}  // namespace rabbit
