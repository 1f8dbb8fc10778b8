#include "dialogs/frmsplash.h"

#include <QFrame>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <QPointer>
#include <QPushButton>
#include <QRadialGradient>
#include <QScreen>
#include <algorithm>

#include "platform/platform.h"

using varezor::platform::twips;
using varezor::platform::twipsRect;

namespace {

QPointer<frmSplash>& openSplash() {
  static QPointer<frmSplash> splash;
  return splash;
}

// A label at its designed place, widened when its text needs more room, but
// never past the right edge of its frame.
QLabel* creditLabel(QWidget* frame, const char* name, const QString& text, double pointSize,
                    QRect designed) {
  auto* label = new QLabel(text, frame);
  label->setObjectName(name);
  QFont font("Arial");
  font.setStyleHint(QFont::SansSerif);
  font.setPointSizeF(pointSize);
  label->setFont(font);
  const int room = frame->width() - designed.left() - twips(60);
  designed.setWidth(std::min(std::max(designed.width(), label->sizeHint().width()), room));
  label->setGeometry(designed);
  return label;
}

}  // namespace

frmSplash* frmSplash::openFor(QWidget* opener) {
  if (frmSplash* open = openSplash()) {
    open->raise();
    open->activateWindow();
    return open;
  }
  auto* splash = new frmSplash;
  openSplash() = splash;
  QScreen* screen = opener != nullptr && opener->screen() != nullptr ? opener->screen()
                                                                      : QGuiApplication::primaryScreen();
  if (screen != nullptr) splash->move(screen->geometry().center() - splash->rect().center());
  splash->show();
  varezor::platform::blockOpenerUntilClosed(opener, splash);
  varezor::platform::registerWindow(splash);
  return splash;
}

frmSplash::frmSplash() : QWidget(nullptr, Qt::Tool | Qt::FramelessWindowHint) {
  setObjectName("frmSplash");
  setAttribute(Qt::WA_DeleteOnClose);
  setWindowTitle("About");
  setFixedSize(twipsRect(0, 0, 5850, 3990).size());

  auto* frame = new QFrame(this);
  frame->setObjectName("Frame1");
  frame->setFrameStyle(QFrame::NoFrame);  // its etched edge is painted by the window
  frame->setGeometry(twipsRect(120, 60, 5580, 3750));

  auto* imgLogo = new QLabel(frame);
  imgLogo->setObjectName("imgLogo");
  imgLogo->setGeometry(twipsRect(720, 720, 3180, 1500));
  imgLogo->setPixmap(logo());

  creditLabel(frame, "lblVersion", "v 1.0", 9, twipsRect(4080, 1860, 525, 285));
  creditLabel(frame, "lblCredit1", "Relative search for ROM translators", 9, twipsRect(1635, 2460, 1440, 360));
  creditLabel(frame, "lblCredit2", "C++20 and Qt 6", 8, twipsRect(3720, 3060, 1335, 255));
  creditLabel(frame, "lblCredit3", "Free software", 8, twipsRect(3720, 3300, 1815, 255));

  auto* command1 = new QPushButton("Close", frame);
  command1->setObjectName("Command1");
  command1->setGeometry(twipsRect(120, 3240, 1275, 435));
  command1->setDefault(true);
  command1->setFocus();
  connect(command1, &QPushButton::clicked, this, [this] { onCommand1Click(); });
}

frmSplash::~frmSplash() = default;

void frmSplash::onCommand1Click() {
  // Closing enables the opener again (blockOpenerUntilClosed).
  close();
}

void frmSplash::keyPressEvent(QKeyEvent* event) {
  if (event->key() == Qt::Key_Escape) {
    close();
    return;
  }
  QWidget::keyPressEvent(event);
}

void frmSplash::paintEvent(QPaintEvent* event) {
  QWidget::paintEvent(event);
  // Without a title bar the window draws its own edge, and an etched line
  // around the frame that holds the contents.
  QPainter painter(this);
  painter.setPen(palette().color(QPalette::Dark));
  painter.drawRect(rect().adjusted(0, 0, -1, -1));
  if (const QWidget* frame = findChild<QWidget*>("Frame1")) {
    const QRect edge = frame->geometry().adjusted(0, 0, -2, -2);
    painter.setPen(palette().color(QPalette::Mid));
    painter.drawRect(edge);
    painter.setPen(palette().color(QPalette::Light));
    painter.drawRect(edge.translated(1, 1));
  }
}

QPixmap frmSplash::logo() {
  QPixmap pixmap(212, 100);
  pixmap.fill(Qt::transparent);
  QPainter p(&pixmap);
  p.setRenderHint(QPainter::Antialiasing);
  p.setRenderHint(QPainter::TextAntialiasing);

  // A deep blue plate.
  QLinearGradient plate(0, 0, 0, 100);
  plate.setColorAt(0, QColor(28, 52, 92));
  plate.setColorAt(1, QColor(12, 24, 46));
  p.setPen(Qt::NoPen);
  p.setBrush(plate);
  p.drawRoundedRect(QRectF(0.5, 0.5, 211, 99), 10, 10);

  // Rows of hexadecimal digits in the background.
  QFont mono("Courier New");
  mono.setStyleHint(QFont::TypeWriter);
  mono.setPixelSize(10);
  p.setFont(mono);
  p.setPen(QColor(90, 130, 180, 110));
  const char* rows[] = {"4F 72 62 69 73 6B 20 58", "1A 2B 3C 4D 5E 6F 70 81",
                        "52 4F 4D 20 74 62 6C 00", "41 61 30 3F 3F 20 7E 10",
                        "00 11 22 33 44 55 66 77", "9C 40 03 E8 7F FF 80 00",
                        "48 45 4C 4C 4F 21 0D 0A", "DE AD BE EF CA FE 12 34"};
  for (int i = 0; i < 8; ++i) p.drawText(8, 14 + i * 11, rows[i]);

  // A magnifier over the digits: the lens shows them larger.
  const QPointF centre(52, 44);
  const qreal radius = 26;
  QPainterPath lens;
  lens.addEllipse(centre, radius, radius);
  p.save();
  p.setClipPath(lens);
  QRadialGradient glass(centre, radius);
  glass.setColorAt(0, QColor(220, 236, 255, 235));
  glass.setColorAt(1, QColor(150, 190, 235, 235));
  p.fillPath(lens, glass);
  QFont big = mono;
  big.setPixelSize(13);
  big.setBold(true);
  p.setFont(big);
  p.setPen(QColor(20, 45, 85));
  p.drawText(QRectF(centre.x() - radius, centre.y() - 16, 2 * radius, 16), Qt::AlignCenter, "4F 72");
  p.setPen(QColor(200, 70, 40));
  p.drawText(QRectF(centre.x() - radius, centre.y(), 2 * radius, 16), Qt::AlignCenter, "62 69");
  p.restore();
  p.setBrush(Qt::NoBrush);
  p.setPen(QPen(QColor(235, 200, 90), 4));
  p.drawEllipse(centre, radius, radius);
  p.setPen(QPen(QColor(235, 200, 90), 8, Qt::SolidLine, Qt::RoundCap));
  p.drawLine(QPointF(centre.x() + radius * 0.72, centre.y() + radius * 0.72), QPointF(96, 90));

  // The program's name.
  QFont title("Arial");
  title.setStyleHint(QFont::SansSerif);
  title.setPixelSize(26);
  title.setBold(true);
  p.setFont(title);
  p.setPen(QColor(245, 248, 255));
  p.drawText(QRectF(100, 22, 108, 32), Qt::AlignCenter, "Orbisk");
  title.setPixelSize(30);
  p.setFont(title);
  p.setPen(QColor(235, 200, 90));
  p.drawText(QRectF(100, 52, 108, 36), Qt::AlignCenter, "X");
  return pixmap;
}
