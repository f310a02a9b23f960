#pragma once
// Takes the place of the desktop's program for opened files while it lives, and records every
// file the module asked the desktop to open.

#include <QObject>
#include <QUrl>
#include <vector>

namespace qx {

class DesktopRecorder : public QObject {
  Q_OBJECT

 public:
  DesktopRecorder();
  ~DesktopRecorder() override;
  std::vector<QUrl> opened;

 public slots:
  void Open(const QUrl& url) { opened.push_back(url); }
};

}  // namespace qx
