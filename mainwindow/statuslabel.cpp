#include "mainwindow/statuslabel.h"

#include <QPainter>
#include <QStyle>
#include <QStyleOption>

void StatusLabel::setTextKeepingPhrase(const QString& lead, const QString& phrase) {
  m_keptText = lead + ' ' + phrase;
  m_shown = lead + ' ' + QString(phrase).replace(' ', QChar(0x00A0));
  setText(m_keptText);
}

QString StatusLabel::shownText() const {
  // setText() is no virtual function: a text set since is told by its change.
  return text() == m_keptText ? m_shown : text();
}

void StatusLabel::paintEvent(QPaintEvent* event) {
  const QString shown = shownText();
  if (shown == text()) {
    QLabel::paintEvent(event);
    return;
  }
  // Plain text painted as QLabel paints it, with the unbreakable blanks.
  QPainter painter(this);
  drawFrame(&painter);
  QRect area = contentsRect();
  area.adjust(margin(), margin(), -margin(), -margin());
  int flags = QStyle::visualAlignment(layoutDirection(), alignment());
  if (wordWrap()) flags |= Qt::TextWordWrap;
  QStyleOption option;
  option.initFrom(this);
  style()->drawItemText(&painter, area, flags, option.palette, isEnabled(), shown, foregroundRole());
}
