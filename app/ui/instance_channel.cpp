#include "app/ui/instance_channel.h"

#include <QByteArray>
#include <QLocalServer>
#include <QLocalSocket>
#include <memory>

#include "app/ui/single_instance_lock.h"
#include "platform/paths.h"

namespace {

// The message: the marker, then each file, each ended by a zero byte (no path holds one), then
// an empty entry. The window answers with the marker once it has the files.
const QByteArray kMarker("rivizeriz-files");
// Only a window that hangs takes this long to answer; one that is busy answers at once.
constexpr int kAnswerMilliseconds = 60'000;

QByteArray Message(const std::vector<std::string>& files)
{
    QByteArray message = kMarker;
    message.append('\0');
    for (const std::string& file : files) {
        message.append(file.data(), qsizetype(file.size()));
        message.append('\0');
    }
    message.append('\0');
    return message;
}

// The files of a whole message; false while it is not whole.
bool FilesOf(const QByteArray& message, std::vector<std::string>& files)
{
    if (!message.endsWith(QByteArray("\0\0", 2)))
        return false;
    const QList<QByteArray> parts = message.split('\0');
    // The marker, the files, then the two empty parts of the end.
    if (parts.size() < 3 || parts.front() != kMarker)
        return false;
    files.clear();
    for (qsizetype i = 1; i + 2 < parts.size(); ++i)
        files.push_back(parts[i].toStdString());
    return true;
}

} // namespace

CInstanceChannel::CInstanceChannel(QObject* parent) : QObject(parent), m_server(new QLocalServer(this)) {}

CInstanceChannel::~CInstanceChannel() = default;

std::string CInstanceChannel::SocketPath()
{
    return JoinPath(CSingleInstanceLock::Folder(), std::string(CSingleInstanceLock::kName) + ".socket");
}

bool CInstanceChannel::Listen(std::function<void(const std::vector<std::string>&)> onFiles, std::string& why)
{
    m_onFiles = std::move(onFiles);
    const QString path = QString::fromStdString(SocketPath());
    // Whoever holds the lock owns the name: a socket left there is a dead window's.
    QLocalServer::removeServer(path);
    m_server->setSocketOptions(QLocalServer::UserAccessOption);
    if (!m_server->listen(path)) {
        why = m_server->errorString().toStdString();
        return false;
    }
    connect(m_server, &QLocalServer::newConnection, this, [this] {
        while (QLocalSocket* socket = m_server->nextPendingConnection()) {
            connect(socket, &QLocalSocket::disconnected, socket, &QObject::deleteLater);
            auto message = std::make_shared<QByteArray>();
            connect(socket, &QLocalSocket::readyRead, this, [this, socket, message] {
                message->append(socket->readAll());
                std::vector<std::string> files;
                if (!FilesOf(*message, files))
                    return;
                socket->write(kMarker);
                socket->flush();
                socket->disconnectFromServer();
                // Later, from the event loop: taking the files may ask for passwords.
                QMetaObject::invokeMethod(
                    this, [this, files] { if (m_onFiles) m_onFiles(files); }, Qt::QueuedConnection);
            });
        }
    });
    return true;
}

bool CInstanceChannel::HandOver(const std::vector<std::string>& files, std::string& why)
{
    QLocalSocket socket;
    socket.connectToServer(QString::fromStdString(SocketPath()));
    if (!socket.waitForConnected(kAnswerMilliseconds)) {
        why = socket.errorString().toStdString();
        return false;
    }
    socket.write(Message(files));
    QByteArray answer;
    while (answer.size() < kMarker.size() && (socket.bytesAvailable() > 0 || socket.waitForReadyRead(kAnswerMilliseconds)))
        answer.append(socket.readAll());
    if (answer != kMarker) {
        why = "it did not answer";
        return false;
    }
    return true;
}
