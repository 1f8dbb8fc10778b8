// The patch windows driven as a user does: paths typed, the button clicked;
// what was written is reported, a refusal writes nothing and says why.
#include <gtest/gtest.h>

#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <fstream>

#include "patchwindow/patchwindow.h"
#include "tests/support/recordingservices.h"
#include "tests/support/tempfolder.h"

namespace {

using varezor::patchwindow::PatchWindow;

void writeFile(const std::filesystem::path& path, const std::string& bytes) {
  std::ofstream(path, std::ios::binary) << bytes;
}
std::string readFile(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), {});
}
QString q(const std::filesystem::path& p) { return QString::fromStdString(p.string()); }

// Types the paths into the window's three fields and clicks its button.
void fill(PatchWindow& w, const QStringList& paths) {
  const char* names[] = {"txtOriginal", "txtSecond", "txtOutput"};
  for (int i = 0; i < 3; ++i) {
    auto* edit = w.findChild<QLineEdit*>(names[i]);
    edit->clear();
    QTest::keyClicks(edit, paths[i]);
  }
  QTest::mouseClick(w.findChild<QPushButton*>("cmdRun"), Qt::LeftButton);
}

TEST(PatchWindow, CreatesAndAppliesAndRefusesAWrongOriginal) {
  RecordingServices services;
  ServicesInstalled installed(services);
  varezor::test::TempFolder dir;
  const auto a = dir.path() / "game.rom", b = dir.path() / "translated.rom", p = dir.path() / "fan.bps";
  writeFile(a, std::string(4000, 'a'));
  writeFile(b, std::string(4000, 'a') + "new text");

  PatchWindow create(PatchWindow::Mode::Create, QString(), nullptr);
  fill(create, {q(a), q(b), q(p)});
  EXPECT_TRUE(create.findChild<QLabel*>("lblReport")->text().startsWith("BPS patch written"));
  EXPECT_TRUE(std::filesystem::exists(p));

  PatchWindow apply(PatchWindow::Mode::Apply, QString(), nullptr);
  const auto out = dir.path() / "out.rom";
  fill(apply, {q(a), q(p), q(out)});
  EXPECT_EQ(readFile(out), readFile(b));
  EXPECT_TRUE(apply.findChild<QLabel*>("lblReport")->text().contains("out.rom written"));

  const auto wrong = dir.path() / "other.rom", out2 = dir.path() / "out2.rom";
  writeFile(wrong, std::string(4000, 'b'));
  fill(apply, {q(wrong), q(p), q(out2)});
  ASSERT_EQ(services.messages.size(), 1u);
  EXPECT_TRUE(services.messages[0].text.contains("CRC32")) << services.messages[0].text.toStdString();
  EXPECT_TRUE(services.messages[0].text.contains("Nothing was written"));
  EXPECT_FALSE(std::filesystem::exists(out2));

  fill(apply, {q(a), q(p), q(a)});  // never over the original
  EXPECT_EQ(services.messages.size(), 2u);
  EXPECT_EQ(readFile(a), std::string(4000, 'a'));

  QTest::mouseClick(apply.findChild<QCheckBox*>("chkIgnoreChecksums"), Qt::LeftButton);
  fill(apply, {q(wrong), q(p), q(out2)});
  EXPECT_TRUE(std::filesystem::exists(out2));
  EXPECT_TRUE(apply.findChild<QLabel*>("lblReport")->text().contains("may not work"));
}

}  // namespace
