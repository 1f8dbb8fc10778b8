#include "mainwindow/windowicon.h"

#include <QPainter>
#include <QPixmap>

namespace {

QPixmap drawIcon(int size) {
  QPixmap pixmap(size, size);
  pixmap.fill(Qt::transparent);
  QPainter painter(&pixmap);
  painter.setRenderHint(QPainter::Antialiasing);
  painter.scale(size / 32.0, size / 32.0);

  // A strip of bytes.
  painter.setPen(Qt::NoPen);
  const QColor cells[] = {QColor(0x2e, 0x6d, 0xb4), QColor(0x4a, 0x90, 0xd9), QColor(0x2e, 0x6d, 0xb4),
                          QColor(0x4a, 0x90, 0xd9)};
  for (int i = 0; i < 4; ++i) {
    painter.setBrush(cells[i]);
    painter.drawRect(QRectF(2 + i * 7, 20, 6, 9));
  }
  // The glass.
  painter.setBrush(QColor(255, 255, 255, 200));
  painter.setPen(QPen(QColor(0x30, 0x30, 0x30), 2.5));
  painter.drawEllipse(QPointF(13, 11), 8, 8);
  painter.setPen(QPen(QColor(0x8b, 0x5a, 0x2b), 4, Qt::SolidLine, Qt::RoundCap));
  painter.drawLine(QPointF(19, 17), QPointF(28, 26));
  // The letter found.
  painter.setPen(QColor(0xc0, 0x20, 0x20));
  QFont font("Sans Serif");
  font.setBold(true);
  font.setPixelSize(11);
  painter.setFont(font);
  painter.drawText(QRectF(5, 3, 16, 16), Qt::AlignCenter, "A");
  return pixmap;
}

}  // namespace

QIcon varezorWindowIcon() {
  QIcon icon;
  for (int size : {16, 32, 48}) icon.addPixmap(drawIcon(size));
  return icon;
}
