// The platform's services as a test sees them: every message and dialog is
// recorded, dialogs answer from queues (nothing: Cancel), the clipboard is a
// string. No test ever waits on a modal box.
#pragma once
#include <QString>
#include <deque>
#include <optional>
#include <vector>

#include "platform/platform.h"

struct RecordingServices : varezor::platform::Services {
  struct Message {
    QString text;
    QString title;
  };
  struct Dialog {
    QString filter;
    QString folder;
    QString fileName;
  };
  std::vector<Message> messages;
  std::deque<std::optional<QString>> openAnswers;  // nullopt: Cancel
  std::deque<std::optional<QString>> saveAnswers;
  std::vector<Dialog> openDialogs;
  std::vector<Dialog> saveDialogs;
  std::optional<QString> clipboard;
  std::vector<QString> helpFiles;
  std::vector<Message> questions;           // Save / Discard / Cancel
  std::deque<Unsaved> unsavedAnswers;       // none left: Cancel

  void critical(QWidget*, const QString& text, const QString& title) override {
    messages.push_back({text, title});
  }
  Unsaved askUnsaved(QWidget*, const QString& text, const QString& title) override {
    questions.push_back({text, title});
    if (unsavedAnswers.empty()) return Unsaved::Cancel;
    const Unsaved answer = unsavedAnswers.front();
    unsavedAnswers.pop_front();
    return answer;
  }
  std::optional<QString> openFile(QWidget*, const QString& filter, const QString& folder,
                                  const QString& fileName) override {
    openDialogs.push_back({filter, folder, fileName});
    if (openAnswers.empty()) return std::nullopt;
    auto answer = openAnswers.front();
    openAnswers.pop_front();
    return answer;
  }
  std::optional<QString> saveFile(QWidget*, const QString& filter, const QString& fileName) override {
    saveDialogs.push_back({filter, QString(), fileName});
    if (saveAnswers.empty()) return std::nullopt;
    auto answer = saveAnswers.front();
    saveAnswers.pop_front();
    return answer;
  }
  void setClipboardText(const QString& text) override { clipboard = text; }
  QString clipboardText() override { return clipboard.value_or(QString()); }
  void showHelp(QWidget*, const QString& helpFile) override { helpFiles.push_back(helpFile); }
};

// Installs `services` for the life of the object.
class ServicesInstalled {
public:
  explicit ServicesInstalled(varezor::platform::Services& services) { varezor::platform::setServices(&services); }
  ~ServicesInstalled() { varezor::platform::setServices(nullptr); }
  ServicesInstalled(const ServicesInstalled&) = delete;
  ServicesInstalled& operator=(const ServicesInstalled&) = delete;
};
