// The status text of the search panel: a word-wrapped label that can keep the
// end of its text on one line, so that the time after "Search ended in" is
// never split between "0 min. 0" and "sec.". text() stays the text as set.
#pragma once
#include <QLabel>

class StatusLabel : public QLabel {
  Q_OBJECT
  // The text as the label paints it (tests).
  Q_PROPERTY(QString shownText READ shownText)

public:
  using QLabel::QLabel;

  // Shows `lead`, a blank, then `phrase`; lines break within `lead` or before
  // `phrase`, never inside it. A later setText() shows its text as usual.
  void setTextKeepingPhrase(const QString& lead, const QString& phrase);

  // The painted text: text(), with the kept phrase's blanks made unbreakable.
  QString shownText() const;

protected:
  void paintEvent(QPaintEvent* event) override;

private:
  QString m_keptText;  // text() when the phrase was set
  QString m_shown;
};
