// The per-user local socket between editors: a second start finds the running
// editor, hands over its folder and arguments and waits for the acknowledgement.
#pragma once

#include <QObject>
#include <QString>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "core/app/startup/handover_message.h"
#include "core/app/startup/instance_role.h"

class QLocalServer;
class QLocalSocket;

namespace tirn::gui {

// The private folder of this user's editor sockets: $XDG_RUNTIME_DIR/tirn, else
// /tmp/tirn-<uid>; made 0700 and refused unless it is a real folder that only
// this user owns and can enter. Empty when no safe folder can be had.
std::string instanceFolder();

// The socket of the editor that uses `dataFolder`: editors with different user
// data folders (a portable copy, a test) are different editors.
std::string instanceSocketPath(const std::string& folder, const std::string& dataFolder);

// Held from the instance check until this editor listens, so that of two
// editors started together the later one waits and then hands over.
class StartLock {
public:
    explicit StartLock(const std::string& socketPath);
    ~StartLock();
    StartLock(const StartLock&) = delete;
    StartLock& operator=(const StartLock&) = delete;
    void release();

private:
    int fd_ = -1;
};

// The second start's side.
class InstanceClient {
public:
    explicit InstanceClient(std::string socketPath);
    ~InstanceClient();
    // Connects and reads the running editor's greeting; nothing when no editor
    // of this user answers.
    std::optional<startup::RunningEditor> find();
    // Sends the folder and arguments; true once the editor acknowledged them.
    bool handOver(const startup::HandOver& message);

private:
    std::string path_;
    std::unique_ptr<QLocalSocket> socket_;
};

// The running editor's side: greets, takes one message per connection and
// acknowledges it. Messages from another user, too large or malformed are dropped.
class InstanceServer : public QObject {
    Q_OBJECT
public:
    explicit InstanceServer(QObject* parent = nullptr);
    ~InstanceServer() override;
    // Removes a socket no editor answers on (a crashed one's) and listens.
    bool listen(const std::string& socketPath);
    // Whether the main window is visible, told in the greeting.
    void setVisibleQuery(std::function<bool()> visible) { visible_ = std::move(visible); }

signals:
    void handedOver(const QString& folder, const QStringList& args);

private:
    void accept();
    std::unique_ptr<QLocalServer> server_;
    std::function<bool()> visible_;
};

}  // namespace tirn::gui
