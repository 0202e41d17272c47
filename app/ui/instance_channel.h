#pragma once
#include <QObject>
#include <functional>
#include <string>
#include <vector>

class QLocalServer;

// How a second start of the program reaches the window that runs already for the same user: a
// local socket beside the single-instance lock. The second start hands over the files it was
// given and the window comes to the front with them in its list.
class CInstanceChannel : public QObject {
    Q_OBJECT
public:
    explicit CInstanceChannel(QObject* parent = nullptr);
    ~CInstanceChannel() override;

    // The socket in the lock's folder.
    static std::string SocketPath();

    // The running window listens; handed files go to onFiles (maybe none: come to the front).
    // False when it cannot, with the reason.
    bool Listen(std::function<void(const std::vector<std::string>& files)> onFiles, std::string& why);

    // A second start: hands the files to the running window and waits for it to take them.
    // False, with the reason, when no window answers.
    static bool HandOver(const std::vector<std::string>& files, std::string& why);

private:
    QLocalServer* m_server;
    std::function<void(const std::vector<std::string>&)> m_onFiles;
};
