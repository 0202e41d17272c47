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
    bool OpenPath(const std::string& path) override;
    bool OpenUrl(const std::string& url) override;
};
