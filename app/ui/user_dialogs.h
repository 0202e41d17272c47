#pragma once
#include <functional>
#include <optional>
#include <string>
#include <vector>

class QDialog;
class QWidget;

enum class MsgButtons { Ok, YesNo };
enum class MsgIcon { None, Information, Exclamation, Error };
enum class MsgAnswer { Ok, Yes, No };

// Everything that waits for the person in front of the screen: message boxes, file and folder
// choosers, modal dialogs, and the desktop's opening of files and folders. The windows reach
// them only through this, so tests answer in place of a person.
class IUserDialogs {
public:
    virtual ~IUserDialogs() = default;

    virtual MsgAnswer MessageBox(QWidget* owner, const std::string& text, const std::string& caption,
                                 MsgButtons buttons, MsgIcon icon) = 0;
    // PDF files to open, several at once; empty when cancelled.
    virtual std::vector<std::string> ChoosePdfFiles(QWidget* owner) = 0;
    // A folder; none when cancelled.
    virtual std::optional<std::string> ChooseFolder(QWidget* owner) = 0;
    // Shows the dialog modally; its result (QDialog::Accepted or QDialog::Rejected).
    virtual int RunModal(QDialog& dialog) = 0;
    // Why an opening did not work, in words that follow "Unable to open <what>: ".
    using OpenFailed = std::function<void(const std::string& why)>;
    // Opens a local file or folder with the desktop's program for it. failed is called when that
    // did not work, at once or later on the interface thread (once the desktop's opener has ended).
    virtual void OpenPath(const std::string& path, OpenFailed failed) = 0;
    // Opens a web address in the desktop's browser, as OpenPath does.
    virtual void OpenUrl(const std::string& url, OpenFailed failed) = 0;
};

// The title of the application's own boxes: the program's name.
std::string AppTitle();
// The application's box: its title, OK and the exclamation icon.
void AppMessageBox(IUserDialogs& dialogs, QWidget* owner, const std::string& text);
// Opens the local file or folder, or the web address, with the desktop's program for it; where
// that fails (no opener installed, say) an application box says so, rather than nothing.
void OpenPathOrSay(IUserDialogs& dialogs, QWidget* owner, const std::string& path);
void OpenUrlOrSay(IUserDialogs& dialogs, QWidget* owner, const std::string& url);
