// A fixture for journeys: the real client against a real sandbox that serves this build's downloads.
#pragma once

#include <QDirIterator>
#include <QFile>

#include "support/driver.h"
#include "support/sandbox.h"
#include "support/testing.h"

class Journey : public testing::Test {
protected:
    /// Starts the client and waits for the sign-in form.
    void start(support::DriverOptions options = {}) {
        client.emplace(sandbox, std::move(options));
        play("wait login_field");
    }

    /// Starts the client unless it runs, fills in the form and sends it.
    void signIn(const QString& login = "player", const QString& password = "bottle") {
        if (!client)
            start();
        play("tap login_field\ntype " + login + "\ntap password_field\ntype " + password + "\ntap login_btn");
    }

    /// From the room-type screen into the first kiss room.
    void enterKissRoom() { play("tap kiss_btn\ntap RoomListItemRenderer\ntap ok_btn\nwait room"); }

    void play(const QString& script) { client->play(script); }
    /// All visible text in the target, once it is visible.
    QString text(const QString& target) {
        const platform::Value reply = client->run("text " + target);
        return reply[reply.has("text") ? "text" : "error"].toText();
    }

    /// Everything that the client has stored, apart from the downloaded modules.
    QByteArray storedBytes() const {
        QByteArray all;
        for (QDirIterator files(client->dataFolder(), QDir::Files | QDir::Hidden,
                                QDirIterator::Subdirectories);
             files.hasNext();) {
            QFile file(files.next());
            if (!file.fileName().endsWith(".tmod") && file.open(QIODevice::ReadOnly))
                all += file.readAll();
        }
        return all;
    }

    /// Waits until the sandbox has seen `count` requests for `path`, and gives the last of them.
    support::SeenRequest awaitRequest(const QString& path, int count = 1) {
        if (!support::eventually([&] { return sandbox.requests(path).size() >= count; }))
            throw std::runtime_error("No request came for " + path.toStdString());
        return sandbox.requests(path).at(count - 1);
    }

    support::Sandbox sandbox{BUILD_DIR "/www"};
    std::optional<support::Driver> client;
};
