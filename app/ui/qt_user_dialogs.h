#pragma once
#include "app/ui/user_dialogs.h"

// The boxes and choosers of Qt, and the desktop's file opening.
class CQtUserDialogs : public IUserDialogs {
public:
    MsgAnswer MessageBox(QWidget* owner, const std::string& text, const std::string& caption, MsgButtons buttons,
                         MsgIcon icon) override;
    std::vector<std::string> ChoosePdfFiles(QWidget* owner) override;
    std::optional<std::string> ChooseFolder(QWidget* owner) override;
    int RunModal(QDialog& dialog) override;
    // Both through the desktop's opener, xdg-open, whose exit status tells whether it found a
    // program for the file and started it.
    void OpenPath(const std::string& path, OpenFailed failed) override;
    void OpenUrl(const std::string& url, OpenFailed failed) override;
};
