// The per-user local socket between editors: a second start finds the running
// editor, hands over its folder and arguments and waits for the acknowledgement.
#include "gui/app/instance_channel.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <unistd.h>

#include <QElapsedTimer>
#include <QFile>
#include <QLocalServer>
#include <QLocalSocket>
#include <QPointer>
#include <QThread>
#include <QTimer>
#include <cstdio>
#include <cstdlib>

namespace tirn::gui {
namespace {

// Timeouts in milliseconds: connecting and reading the greeting, waiting for the acknowledgement,
// how long the server gives a sender to finish, and how long a start waits for another start's
// lock.
constexpr int kConnectMs = 1500;
constexpr int kAckMs = 5000;
constexpr int kSenderMs = 5000;
constexpr int kStartLockMs = 15000;
// A greeting is this text followed by one letter, V or H, and a newline.
constexpr std::string_view kGreeting = "TIRN-EDITOR 1 ";

// Uses lstat, so a symbolic link is never accepted as the folder. Every group and other permission
// bit must be clear.
bool isPrivateFolder(const std::string& path) {
    struct stat st{};
    return ::lstat(path.c_str(), &st) == 0 && S_ISDIR(st.st_mode) && st.st_uid == ::getuid() &&
           (st.st_mode & 077) == 0;
}

// The peer of a connected local socket runs as this user.
bool sameUserPeer(QLocalSocket& socket) {
    // SO_PEERCRED gives the credentials of the process at the other end of the socket. A missing
    // descriptor or a failed call counts as a different user.
    ucred cred{};
    socklen_t len = sizeof cred;
    const int fd = static_cast<int>(socket.socketDescriptor());
    return fd >= 0 && ::getsockopt(fd, SOL_SOCKET, SO_PEERCRED, &cred, &len) == 0 && cred.uid == ::getuid();
}

}  // namespace

// XDG_RUNTIME_DIR is used only when it is absolute and passes the private-folder test. A failed
// mkdir is not checked because the final test decides: an existing folder owned by another user,
// or with wider permissions, gives an empty string.
std::string instanceFolder() {
    std::string base;
    if (const char* rt = std::getenv("XDG_RUNTIME_DIR"); rt && *rt == '/' && isPrivateFolder(rt))
        base = std::string(rt) + "/tirn";
    else
        base = "/tmp/tirn-" + std::to_string(::getuid());
    ::mkdir(base.c_str(), 0700);
    return isPrivateFolder(base) ? base + "/" : std::string();
}

// The same data folder always gives the same name: the 32-bit hash as eight hex digits after
// "editor-", appended to a folder that already ends in a slash, as instanceFolder returns it.
std::string instanceSocketPath(const std::string& folder, const std::string& dataFolder) {
    uint32_t h = 2166136261u;   // FNV-1a: a short, stable name per data folder
    for (unsigned char c : dataFolder) h = (h ^ c) * 16777619u;
    char name[32];
    std::snprintf(name, sizeof name, "editor-%08x", h);
    return folder + name;
}

// The lock file sits beside the socket, and O_NOFOLLOW refuses a link in its place. flock is
// retried every 50 ms; after 15 seconds the constructor returns without the lock. A failed open
// leaves the object holding nothing.
StartLock::StartLock(const std::string& socketPath) {
    fd_ = ::open((socketPath + ".lock").c_str(), O_RDWR | O_CREAT | O_CLOEXEC | O_NOFOLLOW, 0600);
    if (fd_ < 0) return;
    QElapsedTimer waited;
    waited.start();
    // An editor that is starting holds this; wait for it to listen, then talk to it.
    while (::flock(fd_, LOCK_EX | LOCK_NB) != 0 && waited.elapsed() < kStartLockMs) QThread::msleep(50);
}

StartLock::~StartLock() { release(); }

// Closing the descriptor drops the flock. Setting fd_ to -1 makes a second release, or the
// destructor after an explicit one, do nothing.
void StartLock::release() {
    if (fd_ >= 0) ::close(fd_);
    fd_ = -1;
}

InstanceClient::InstanceClient(std::string socketPath) : path_(std::move(socketPath)) {}
InstanceClient::~InstanceClient() = default;

// Succeeds only on a connection to a process of the same user whose first line starts with the
// greeting. The result's one field is false only when the letter is H. The socket stays open for
// handOver.
std::optional<startup::RunningEditor> InstanceClient::find() {
    if (path_.empty()) return std::nullopt;
    socket_ = std::make_unique<QLocalSocket>();
    socket_->connectToServer(QFile::decodeName(QByteArray::fromStdString(path_)));
    if (!socket_->waitForConnected(kConnectMs) || !sameUserPeer(*socket_)) {
        socket_.reset();
        return std::nullopt;
    }
    QByteArray greeting;
    QElapsedTimer t;
    t.start();
    // Reads until a newline, 64 bytes or the connect timeout, whichever comes first. Each read
    // asks only for what is left of the 64 bytes.
    while (!greeting.contains('\n') && greeting.size() < 64 && t.elapsed() < kConnectMs) {
        if (!socket_->bytesAvailable() && !socket_->waitForReadyRead(kConnectMs)) break;
        greeting += socket_->read(64 - greeting.size());
    }
    const QByteArray expect = QByteArray::fromStdString(std::string(kGreeting));
    if (!greeting.startsWith(expect) || !greeting.endsWith('\n')) {
        socket_.reset();
        return std::nullopt;
    }
    return startup::RunningEditor{greeting.mid(expect.size(), 1) != "H"};
}

// Needs a successful find first. An oversized message is refused before sending. The reply is
// gathered up to the acknowledgement's length and must equal it exactly, so a timeout, a short
// reply or a different reply all give false.
bool InstanceClient::handOver(const startup::HandOver& message) {
    if (!socket_) return false;
    const std::string bytes = startup::encodeHandOver(message);
    if (bytes.size() > startup::kHandOverMaxBytes) return false;
    socket_->write(bytes.data(), qint64(bytes.size()));
    if (!socket_->waitForBytesWritten(kAckMs)) return false;
    QByteArray answer;
    QElapsedTimer t;
    t.start();
    while (answer.size() < qsizetype(startup::kHandOverAck.size()) && t.elapsed() < kAckMs) {
        if (!socket_->bytesAvailable() && !socket_->waitForReadyRead(kAckMs)) break;
        answer += socket_->readAll();
    }
    socket_->disconnectFromServer();
    return answer.toStdString() == startup::kHandOverAck;
}

InstanceServer::InstanceServer(QObject* parent) : QObject(parent), server_(std::make_unique<QLocalServer>()) {}
InstanceServer::~InstanceServer() = default;

// The stale socket file is removed before listening, since Qt's listen fails on an existing path.
// UserAccessOption limits the socket to this user.
bool InstanceServer::listen(const std::string& socketPath) {
    if (socketPath.empty()) return false;
    const QString path = QFile::decodeName(QByteArray::fromStdString(socketPath));
    // The start lock is held and nobody answered there: what is left is a dead
    // editor's socket.
    QLocalServer::removeServer(path);
    server_->setSocketOptions(QLocalServer::UserAccessOption);
    if (!server_->listen(path)) return false;
    connect(server_.get(), &QLocalServer::newConnection, this, &InstanceServer::accept);
    return true;
}

// Drains every pending connection in one call. Each socket deletes itself on disconnect; the
// QPointer copies in the lambdas then turn null, so a late timer or readyRead does nothing.
void InstanceServer::accept() {
    while (QLocalSocket* raw = server_->nextPendingConnection()) {
        QPointer<QLocalSocket> socket(raw);
        connect(raw, &QLocalSocket::disconnected, raw, &QObject::deleteLater);
        if (!sameUserPeer(*raw)) {
            raw->abort();
            continue;
        }
        // Without a visibility query, the greeting says visible.
        const bool visible = visible_ ? visible_() : true;
        const std::string greeting = std::string(kGreeting) + (visible ? "V\n" : "H\n");
        raw->write(greeting.data(), qint64(greeting.size()));
        // Shared by the readyRead handler across calls, since one message may arrive in several
        // chunks.
        auto buffer = std::make_shared<std::string>();
        // A sender that never finishes is dropped.
        QTimer::singleShot(kSenderMs, raw, [socket] {
            if (socket) socket->abort();
        });
        // Each chunk is appended and the whole buffer decoded again. No message yet means waiting
        // for more; a malformed or oversized buffer drops the connection; a full message is
        // acknowledged, announced through handedOver, and the connection is closed.
        connect(raw, &QLocalSocket::readyRead, this, [this, socket, buffer] {
            if (!socket) return;
            const QByteArray chunk = socket->readAll();
            buffer->append(chunk.constData(), size_t(chunk.size()));
            bool malformed = false;
            auto message = startup::decodeHandOver(*buffer, &malformed);
            if (malformed || buffer->size() > startup::kHandOverMaxBytes) {
                socket->abort();
                return;
            }
            if (!message) return;
            // The acknowledgement is written and flushed before the signal, so the sender can have
            // its answer before the arguments are handled.
            socket->write(startup::kHandOverAck.data(), qint64(startup::kHandOverAck.size()));
            socket->flush();
            QStringList args;
            for (const auto& a : message->args) args << QFile::decodeName(QByteArray::fromStdString(a));
            emit handedOver(QFile::decodeName(QByteArray::fromStdString(message->folder)), args);
            socket->disconnectFromServer();
        });
    }
}

}  // namespace tirn::gui
