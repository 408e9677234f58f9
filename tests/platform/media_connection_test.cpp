#include "platform/media/media_connection.h"

#include <QRandomGenerator>
#include <QtEndian>
#include <QtNetwork/QTcpServer>
#include <QtNetwork/QTcpSocket>

#include "platform/media/rtmp/amf0.h"
#include "platform/media/rtmp/chunks.h"
#include "platform/media/rtmp/media_session.h"
#include "support/clips.h"
#include "support/sandbox.h"
#include "support/testing.h"

namespace platform {
namespace {

using namespace rtmp;
using support::eventually;

QByteArray big(quint64 number, int size) {
    QByteArray bytes;
    for (int shift = 8 * (size - 1); shift >= 0; shift -= 8)
        bytes.append(char(number >> shift));
    return bytes;
}

/// The reports and data messages that a connection or a stream dispatched, in order.
class Heard {
public:
    explicit Heard(EventDispatcher& source) {
        source.on(MediaStatusEvent::STATUS, owner_, [this](Event& event) {
            const auto& status = static_cast<MediaStatusEvent&>(event);
            codes.append(status.code);
            last = {status.level, status.description};
        });
        source.on(MediaDataEvent::DATA, owner_, [this](Event& event) {
            const auto& data = static_cast<MediaDataEvent&>(event);
            data_.append({data.name, data.arguments});
        });
        source.on(Event::IO_ERROR, owner_, [this] { ++ioErrors; });
    }

    bool has(const QString& code) const { return codes.contains(code); }
    /// The values of the latest data message of that name; absent before there is one.
    Value data(const QString& name) const {
        for (auto entry = data_.rbegin(); entry != data_.rend(); ++entry) {
            if (entry->first == name)
                return Value::list(entry->second);
        }
        return {};
    }
    int count(const QString& name) const {
        return int(std::ranges::count_if(data_, [&](const auto& entry) { return entry.first == name; }));
    }

    QStringList codes;
    std::pair<QString, QString> last;  ///< Level and description of the latest report.
    int ioErrors = 0;

private:
    Ptr<Object> owner_ = make<Object>();
    QList<std::pair<QString, QList<Value>>> data_;
};

struct Command {
    quint32 streamId = 0;
    QList<Value> values;
};

/// A media server played by the test on loopback: it shakes hands as a server, reads what the client sends,
/// and sends whatever the test asks, byte for byte if need be.
class FakeServer {
public:
    FakeServer() { EXPECT_TRUE(server_.listen(QHostAddress::LocalHost)); }

    QString address(const QString& application = "live") const {
        return QString("rtmp://127.0.0.1:%1/%2").arg(server_.serverPort()).arg(application);
    }

    /// Takes the client's connection and answers its handshake; `greeting` replaces the version byte and
    /// the first packet, `echo` the echo of the client's packet.
    void accept(std::optional<QByteArray> greeting = {}, std::optional<QByteArray> echo = {}) {
        ASSERT_TRUE(eventually([&] { return server_.hasPendingConnections(); }));
        socket_.reset(server_.nextPendingConnection());
        const QByteArray hello = take(1 + 1536);
        ASSERT_EQ(hello.size(), 1 + 1536);
        EXPECT_EQ(hello[0], '\x03');
        EXPECT_EQ(hello.mid(5, 4), big(0, 4)) << "a plain handshake";
        QByteArray packet = big(0, 8) + QByteArray(1528, 0);
        QRandomGenerator(7).fillRange(reinterpret_cast<quint32*>(packet.data() + 8), 1528 / 4);
        send(greeting.value_or('\x03' + packet) + echo.value_or(hello.mid(1)));
        if (greeting || echo)
            return;
        const QByteArray answer = take(1536);
        EXPECT_EQ(answer.mid(8), packet.mid(8)) << "the client echoes the server's packet";
    }

    /// Accepts, takes the connect request and answers that it succeeded.
    Command acceptConnect() {
        accept();
        const Command connect = command("connect");
        reply(1, "_result", "NetConnection.Connect.Success", "Connection succeeded.");
        return connect;
    }

    void reply(double transaction, const QString& name, const QString& code, const QString& description) {
        sendCommand(0, {name, transaction, Value::record({{"capabilities", 31}}),
                        Value::record({{"level", name == "_result" ? "status" : "error"},
                                       {"code", code},
                                       {"description", description}})});
    }

    /// Waits for the first message of the client that `matches` and that no earlier wait took.
    Message message(const std::function<bool(const Message&)>& matches) {
        std::optional<Message> found;
        const bool seen = eventually([&] {
            pump();
            const auto match = std::ranges::find_if(received_, matches);
            if (match == received_.end())
                return false;
            found = *match;
            received_.erase(match);
            return true;
        });
        EXPECT_TRUE(seen) << "no such message from the client";
        return found.value_or(Message{});
    }

    Command command(const QString& name, std::optional<quint32> streamId = {}) {
        const auto values = [](const Message& message) {
            return readAmf0(message.body).value_or(QList<Value>{});
        };
        const Message found = message([&](const Message& message) {
            return message.type == COMMAND && values(message).value(0) == name &&
                   (!streamId || message.streamId == *streamId);
        });
        return {found.streamId, values(found)};
    }

    /// The client's messages so far that no wait took.
    QList<Message> unclaimed() {
        pump();
        return received_;
    }

    void send(const QByteArray& bytes) {
        sent_ += bytes.size();
        if (holding_) {
            held_ += bytes;
            return;
        }
        socket_->write(bytes);
        socket_->flush();
    }
    /// Keeps what is sent until `release`, which sends it in one piece.
    void hold() { holding_ = true; }
    void release() {
        holding_ = false;
        sent_ -= held_.size();
        send(std::exchange(held_, {}));
    }
    void send(quint32 chunkStream, const Message& message) { send(writer_.write(chunkStream, message)); }
    void sendCommand(quint32 streamId, const QList<Value>& values) {
        send(3, {COMMAND, streamId, 0, writeAmf0(values)});
    }
    void sendControl(quint8 type, const QByteArray& body) { send(2, {type, 0, 0, body}); }
    void sendStatus(quint32 streamId, const QString& code) {
        sendCommand(streamId, {"onStatus", 0, nullptr,
                               Value::record({{"level", "status"}, {"code", code}, {"description", code}})});
    }

    void hangUp() { socket_->disconnectFromHost(); }
    [[nodiscard]] bool clientHungUp() {
        return eventually([&] {
            pump();
            return socket_->state() == QAbstractSocket::UnconnectedState;
        });
    }

    qint64 sent() const { return sent_; }
    qint64 received() const { return receivedBytes_; }
    const ChunkReader& reader() const { return reader_; }

private:
    QByteArray take(qsizetype size) {
        EXPECT_TRUE(eventually([&] {
            buffer_ += readSocket();
            return buffer_.size() >= size;
        }));
        const QByteArray taken = buffer_.first(std::min(size, buffer_.size()));
        buffer_.remove(0, taken.size());
        return taken;
    }

    QByteArray readSocket() {
        const QByteArray bytes = socket_->readAll();
        receivedBytes_ += bytes.size();
        return bytes;
    }

    void pump() {
        reader_.append(std::exchange(buffer_, {}) + readSocket());
        while (auto message = reader_.next())
            received_.append(*message);
        EXPECT_FALSE(reader_.failed()) << reader_.error().toStdString();
    }

    QTcpServer server_;
    std::unique_ptr<QTcpSocket> socket_;
    QByteArray buffer_;
    ChunkReader reader_;
    ChunkWriter writer_;
    QList<Message> received_;
    qint64 sent_ = 0;
    qint64 receivedBytes_ = 0;
    bool holding_ = false;
    QByteArray held_;
};

/// A loopback port on which nothing listens.
quint16 closedPort() {
    QTcpServer server;
    EXPECT_TRUE(server.listen(QHostAddress::LocalHost));
    return server.serverPort();
}

struct MediaConnectionTest : testing::Test {
    /// A connection to `server` that has been accepted.
    void open() {
        connection->connect(server.address());
        server.acceptConnect();
        ASSERT_TRUE(eventually([&] { return connection->connected(); }));
    }

    FakeServer server;
    Ptr<MediaConnection> connection = make<MediaConnection>();
    Heard heard{*connection};
};

TEST_F(MediaConnectionTest, ConnectsWithItsArgumentsAndAnswersTheServersControlMessages) {
    const QString address = server.address("live/room");
    connection->connect(address, {"session text", 142});
    EXPECT_EQ(connection->uri(), address);
    server.accept();
    const Command connect = server.command("connect");
    EXPECT_EQ(server.reader().chunkSize(), 4096u) << "the client announced a larger chunk size first";

    ASSERT_EQ(connect.values.size(), 5);
    EXPECT_EQ(connect.values[1], Value(1));
    const Value command = connect.values[2];
    EXPECT_EQ(command["app"], Value("live/room"));
    EXPECT_EQ(command["tcUrl"], Value(address));
    EXPECT_TRUE(command["flashVer"].isText() && !command["flashVer"].toText().isEmpty());
    EXPECT_EQ(command["fpad"], Value(false));
    EXPECT_EQ(command["objectEncoding"], Value(0));
    EXPECT_EQ(command["videoFunction"], Value(1));
    EXPECT_TRUE(command["capabilities"].isNumber());
    const int mp3 = 0x0004, nellymoser = 0x0040, aac = 0x0400, speex = 0x0800, sorenson = 0x0004,
              h264 = 0x0080;
    EXPECT_EQ(command["audioCodecs"].toInt() & (mp3 | nellymoser | aac | speex),
              mp3 | nellymoser | aac | speex);
    EXPECT_EQ(command["videoCodecs"].toInt() & (sorenson | h264), sorenson | h264);
    EXPECT_EQ(connect.values[3], Value("session text"));
    EXPECT_EQ(connect.values[4], Value(142));
    EXPECT_FALSE(connection->connected());

    server.sendControl(WINDOW_ACK_SIZE, big(1000, 4));
    server.sendControl(SET_PEER_BANDWIDTH, big(5000, 4) + big(2, 1));
    server.sendControl(USER_CONTROL, big(6, 2) + big(123456, 4));
    server.sendControl(USER_CONTROL, big(0, 2) + big(0, 4));
    server.reply(1, "_result", "NetConnection.Connect.Success", "Connection succeeded.");
    ASSERT_TRUE(eventually([&] { return !heard.codes.isEmpty(); }));
    EXPECT_EQ(heard.codes, QStringList{MediaCode::CONNECT_SUCCESS});
    EXPECT_EQ(heard.last, (std::pair<QString, QString>("status", "Connection succeeded.")));
    EXPECT_TRUE(connection->connected());

    const auto control = [&](quint8 type) {
        return server.message([&](const Message& message) { return message.type == type; }).body;
    };
    EXPECT_EQ(control(WINDOW_ACK_SIZE), big(5000, 4));
    EXPECT_EQ(control(USER_CONTROL), big(7, 2) + big(123456, 4));

    // Past the window of 1000 bytes the client acknowledges all that it has read.
    server.sendCommand(0, {"onBWDone", 0, nullptr});
    server.send(3, {DATA, 77, 0, QByteArray(1500, 'x')});
    server.message([&](const Message& message) {
        return message.type == ACKNOWLEDGEMENT && message.body == big(server.sent(), 4);
    });
    EXPECT_TRUE(eventually([&] {
        server.unclaimed();
        return connection->bytesOut() == server.received();
    }));
    EXPECT_EQ(connection->bytesIn(), server.sent());
    EXPECT_EQ(heard.codes.size(), 1);
}

TEST_F(MediaConnectionTest, ARejectionIsTheServersCodeAndThenAClose) {
    connection->connect(server.address());
    server.accept();
    server.command("connect");
    server.reply(1, "_error", MediaCode::CONNECT_REJECTED, "Go away");
    ASSERT_TRUE(eventually([&] { return heard.codes.size() == 2; }));
    EXPECT_EQ(heard.codes, (QStringList{MediaCode::CONNECT_REJECTED, MediaCode::CONNECT_CLOSED}));
    EXPECT_FALSE(connection->connected());
    EXPECT_TRUE(server.clientHungUp());
}

TEST(MediaConnection, FailuresBeforeTheConnectionAreConnectFailed) {
    FakeServer silent;
    const std::pair<const char*, QString> cases[] = {
        {"a refused port", QString("rtmp://127.0.0.1:%1/live").arg(closedPort())},
        {"an address of another kind", "http://127.0.0.1/live"},
        {"an address without an application", "rtmp://127.0.0.1:1935/"},
        {"a server that says nothing", silent.address()},
    };
    for (const auto& [name, address] : cases) {
        const auto connection = make<MediaConnection>();
        const Heard heard(*connection);
        connection->connect(address);
        EXPECT_TRUE(heard.codes.isEmpty()) << name << ": reported within the call";
        if (address == silent.address()) {
            silent.accept(QByteArray(), QByteArray());
            Clock::advance(MediaSession::CONNECT_TIMEOUT);
        }
        EXPECT_TRUE(eventually([&] { return !heard.codes.isEmpty(); })) << name;
        EXPECT_EQ(heard.codes, QStringList{MediaCode::CONNECT_FAILED}) << name;
        EXPECT_EQ(heard.last.first, "error") << name;
        EXPECT_FALSE(connection->connected()) << name;
    }
}

TEST(MediaConnection, HostileServersEndInAClosedConnection) {
    QByteArray noise(4096, 0);
    QRandomGenerator(3).fillRange(reinterpret_cast<quint32*>(noise.data()), noise.size() / 4);
    QByteArray manyStreams;
    for (quint32 id = 4; id < 4 + MAX_CHUNK_STREAMS + 1; ++id)
        manyStreams += ChunkWriter().write(id, {DATA, 9, 0, "x"});
    const QByteArray reference = writeAmf0({"onStatus", 0, nullptr}) + QByteArray::fromHex("070001");

    struct Case {
        const char* name;
        QByteArray bytes;
        const char* code;  ///< The report when the bytes come after the connect request was accepted.
    };
    const Case cases[] = {
        {"a huge message", ChunkWriter().write(3, {VIDEO, 1, 0, {}}).replace(4, 3, "\xff\xff\xff"),
         MediaCode::CONNECT_CLOSED},
        {"chunk size 0", ChunkWriter().write(2, {SET_CHUNK_SIZE, 0, 0, big(0, 4)}),
         MediaCode::CONNECT_CLOSED},
        {"an absurd chunk size", ChunkWriter().write(2, {SET_CHUNK_SIZE, 0, 0, big(0x7FFFFFFF, 4)}),
         MediaCode::CONNECT_CLOSED},
        {"too many chunk streams", manyStreams, MediaCode::CONNECT_CLOSED},
        {"a reference in a command", ChunkWriter().write(3, {COMMAND, 0, 0, reference}),
         MediaCode::CONNECT_CLOSED},
        {"a short user control message", ChunkWriter().write(2, {USER_CONTROL, 0, 0, big(6, 2)}),
         MediaCode::CONNECT_CLOSED},
        {"random bytes", noise, MediaCode::CONNECT_CLOSED},
    };
    for (const bool accepted : {false, true}) {
        for (const Case& test : cases) {
            FakeServer server;
            const auto connection = make<MediaConnection>();
            const Heard heard(*connection);
            connection->connect(server.address());
            if (accepted)
                server.acceptConnect();
            else
                server.accept();
            server.send(test.bytes);
            ASSERT_TRUE(eventually([&] { return heard.codes.size() == (accepted ? 2 : 1); })) << test.name;
            EXPECT_EQ(heard.codes.last(), accepted ? test.code : MediaCode::CONNECT_FAILED) << test.name;
            EXPECT_TRUE(server.clientHungUp()) << test.name;
        }
    }

    const std::pair<const char*, std::pair<QByteArray, QByteArray>> handshakes[] = {
        {"another version", {'\x06' + QByteArray(1536, 0), QByteArray(1536, 0)}},
        {"a wrong echo", {'\x03' + QByteArray(1536, 0), QByteArray(1536, 'e')}},
    };
    for (const auto& [name, answer] : handshakes) {
        FakeServer server;
        const auto connection = make<MediaConnection>();
        const Heard heard(*connection);
        connection->connect(server.address());
        server.accept(answer.first, answer.second);
        ASSERT_TRUE(eventually([&] { return !heard.codes.isEmpty(); })) << name;
        EXPECT_EQ(heard.codes, QStringList{MediaCode::CONNECT_FAILED}) << name;
    }
}

TEST_F(MediaConnectionTest, CloseReportsWithTheNextTurnAndDroppingReportsNothing) {
    open();
    connection->close();
    EXPECT_FALSE(connection->connected());
    EXPECT_EQ(heard.codes, QStringList{MediaCode::CONNECT_SUCCESS}) << "nothing within the call";
    ASSERT_TRUE(eventually([&] { return heard.codes.size() == 2; }));
    EXPECT_EQ(heard.codes.last(), MediaCode::CONNECT_CLOSED);
    EXPECT_TRUE(server.clientHungUp());
    connection->close();

    FakeServer other;
    auto dropped = make<MediaConnection>();
    bool reported = false;
    dropped->on(MediaStatusEvent::STATUS, Owner::process(), [&] { reported = true; });
    dropped->connect(other.address());
    other.accept();
    other.command("connect");
    dropped.reset();
    EXPECT_TRUE(other.clientHungUp());
    EXPECT_FALSE(reported);
}

TEST_F(MediaConnectionTest, ListenersMayCloseOrDropTheConnectionInTheMiddleOfADispatch) {
    // Each report comes with another behind it in the same piece, so that the client still has bytes to
    // read when the listener lets go of the connection.
    connection->connect(server.address());
    server.accept();
    server.command("connect");
    bool closed = false;
    connection->on(MediaStatusEvent::STATUS, Owner::process(), [&] {
        if (!std::exchange(closed, true))
            connection->close();
    });
    server.hold();
    server.reply(1, "_result", "NetConnection.Connect.Success", "");
    server.sendStatus(0, "NetConnection.Other");
    server.release();
    EXPECT_TRUE(server.clientHungUp());
    ASSERT_TRUE(eventually([&] { return heard.codes.size() == 2; }));
    EXPECT_EQ(heard.codes, (QStringList{MediaCode::CONNECT_SUCCESS, MediaCode::CONNECT_CLOSED}));

    connection->connect(server.address());
    server.acceptConnect();
    Weak<MediaConnection> weak = connection;
    connection->on(MediaStatusEvent::STATUS, Owner::process(), [&] { connection.reset(); });
    server.hold();
    server.sendStatus(0, "NetConnection.Other");
    server.sendStatus(0, "NetConnection.Other");
    server.release();
    EXPECT_TRUE(server.clientHungUp());
    EXPECT_TRUE(weak.expired());
}

TEST_F(MediaConnectionTest, StreamsPlayOnOneConnectionAndHearOnlyTheirOwnMessages) {
    const auto first = make<MediaStream>(connection), second = make<MediaStream>(connection);
    EXPECT_THROW(first->play("rtmp/1.mp4"), std::runtime_error) << "not yet connected";
    open();
    const Heard firstHeard(*first), secondHeard(*second);

    first->receiveAudio(false);
    first->play("rtmp/1.mp4");
    second->play("rtmp/2.mp4");
    const Command create1 = server.command("createStream"), create2 = server.command("createStream");
    EXPECT_NE(create1.values[1], create2.values[1]);
    server.sendCommand(0, {"_result", create2.values[1], nullptr, 9});
    server.sendCommand(0, {"_result", create1.values[1], nullptr, 7});
    EXPECT_EQ(server.command("play", 7).values, (QList<Value>{"play", 0, nullptr, "rtmp/1.mp4", -1}));
    EXPECT_EQ(server.command("play", 9).values.value(3), Value("rtmp/2.mp4"));
    EXPECT_EQ(server.command("receiveAudio", 7).values.value(3), Value(false));
    EXPECT_EQ(server.command("receiveAudio", 9).values.value(3), Value(true));
    EXPECT_EQ(server
                  .message([](const Message& message) {
                      return message.type == USER_CONTROL && message.body.startsWith(big(3, 2) + big(7, 4));
                  })
                  .body.size(),
              10);

    const QByteArray metadata = writeAmf0({"onMetaData", Value::record({{"width", 320}})});
    server.sendStatus(9, MediaCode::PLAY_START);
    server.send(4, {DATA, 7, 0, metadata});
    server.send(4, {DATA, 7, 0, writeAmf0({"@setDataFrame", "onFI", Value::record({{"sd", "x"}})})});
    server.send(5, {VIDEO, 7, 40, QByteArray(100, 'v')});
    server.send(6, {AUDIO, 9, 40, QByteArray(50, 'a')});
    server.send(5, {VIDEO, 11, 40, QByteArray(100, 'v')});
    server.sendStatus(11, MediaCode::PLAY_START);
    ASSERT_TRUE(eventually([&] { return second->bytesLoaded() >= 50 && first->videoBytes() == 100; }));
    EXPECT_EQ(secondHeard.codes, QStringList{MediaCode::PLAY_START});
    EXPECT_TRUE(firstHeard.codes.isEmpty());
    EXPECT_EQ(firstHeard.data("onMetaData"), Value::list({Value::record({{"width", 320}})}));
    EXPECT_EQ(firstHeard.data("onFI"), Value::list({Value::record({{"sd", "x"}})}));
    EXPECT_TRUE(secondHeard.data("onMetaData").isAbsent());
    EXPECT_EQ(second->videoBytes(), 0);
    const qint64 firstBytes = first->bytesLoaded();
    EXPECT_GT(firstBytes, 100 + metadata.size());

    first->receiveAudio(true);
    EXPECT_EQ(server.command("receiveAudio", 7).values.value(3), Value(true));
    first->close();
    server.command("closeStream", 7);
    EXPECT_EQ(server.command("deleteStream", 0).values.value(3), Value(7));
    server.send(5, {VIDEO, 7, 80, QByteArray(100, 'v')});
    server.sendStatus(7, MediaCode::PLAY_STOP);

    // A stream closed before its id comes gives the id back.
    first->play("rtmp/3.mp4");
    const Command create3 = server.command("createStream");
    first->close();
    server.sendCommand(0, {"_result", create3.values[1], nullptr, 12});
    EXPECT_EQ(server.command("deleteStream", 0).values.value(3), Value(12));
    EXPECT_EQ(first->bytesLoaded(), firstBytes);
    EXPECT_TRUE(firstHeard.codes.isEmpty());

    // The server hangs up: the one stream that plays hears of it once.
    server.hangUp();
    ASSERT_TRUE(eventually([&] { return secondHeard.ioErrors > 0; }));
    EXPECT_EQ(heard.codes.last(), MediaCode::CONNECT_CLOSED);
    EXPECT_EQ(secondHeard.ioErrors, 1);
    EXPECT_EQ(firstHeard.ioErrors, 0);
    EXPECT_THROW(second->play("rtmp/2.mp4"), std::runtime_error);
}

TEST_F(MediaConnectionTest, AReplyWithoutAUsableTransactionAnswersNoStream) {
    open();
    const std::pair<const char*, Value> transactions[] = {
        {"a word", "two"}, {"not a number", std::nan("")}, {"a record", Value::record()}, {"none", Value()}};
    for (const auto& [name, transaction] : transactions) {
        const auto stream = make<MediaStream>(connection);
        stream->play("rtmp/1.mp4");
        const Value asked = server.command("createStream").values[1];
        server.sendCommand(0, {"_result", transaction, nullptr, 9});
        server.sendCommand(0, {"_result", asked, nullptr, 5});
        EXPECT_EQ(server.command("play").streamId, 5u) << name;
        stream->close();
        server.command("deleteStream");
    }
}

TEST_F(MediaConnectionTest, StreamsMayGoInTheMiddleOfTheirOwnMessages) {
    open();
    auto stream = make<MediaStream>(connection);
    stream->play("rtmp/1.mp4");
    server.sendCommand(0, {"_result", server.command("createStream").values[1], nullptr, 5});
    server.command("play", 5);
    stream->on(MediaStatusEvent::STATUS, Owner::process(), [&] { stream.reset(); });
    server.send(3, {COMMAND, 5, 0,
                    writeAmf0({"onStatus", 0, nullptr, Value::record({{"code", MediaCode::PLAY_RESET}})})});
    server.send(5, {VIDEO, 5, 0, QByteArray(10, 'v')});
    server.command("closeStream", 5);
    EXPECT_EQ(server.command("deleteStream", 0).values.value(3), Value(5));
    EXPECT_EQ(stream, nullptr);

    // A stream of a connection that goes away is told so once, with the next turn.
    const auto orphan = make<MediaStream>(connection);
    const Heard heard(*orphan);
    orphan->play("rtmp/2.mp4");
    server.command("createStream");
    connection.reset();
    EXPECT_EQ(heard.ioErrors, 0);
    ASSERT_TRUE(eventually([&] { return heard.ioErrors == 1; }));
    EXPECT_THROW(orphan->play("rtmp/2.mp4"), std::runtime_error);
}

/// Against the sandbox's media server, which publishes the clips as live streams.
struct MediaServerTest : testing::Test {
    void SetUp() override {
        connection->connect("rtmp://" + sandbox.mediaAddress(), {"session text", 142});
        ASSERT_TRUE(eventually([&] { return !heard.codes.isEmpty(); }));
        ASSERT_EQ(heard.codes, QStringList{MediaCode::CONNECT_SUCCESS}) << heard.last.second;
    }

    support::Sandbox sandbox;
    Ptr<MediaConnection> connection = make<MediaConnection>();
    Heard heard{*connection};
};

// This server plays one stream at a time on a connection: it gives every stream the same id.
TEST_F(MediaServerTest, PlaysStreamsOneAfterAnotherOnOneConnectionUntilTheServerGoes) {
    using namespace support::clips;
    const auto h264 = make<MediaStream>(connection), sorenson = make<MediaStream>(connection);
    const Heard h264Heard(*h264), sorensonHeard(*sorenson);
    const auto started = [](const Heard& heard, int times) {
        return heard.codes.count(MediaCode::PLAY_START) == times && heard.count("onMetaData") == times;
    };
    const auto grows = [](const MediaStream& stream) {
        const qint64 before = stream.videoBytes();
        return eventually([&] { return stream.videoBytes() > before + 20000; });
    };
    const int H264_CODEC = 7, SORENSON_CODEC = 2;

    h264->play(streamName(h264Aac));
    ASSERT_TRUE(eventually([&] { return started(h264Heard, 1); })) << h264Heard.codes.join(",");
    EXPECT_EQ(h264Heard.data("onMetaData").at(0)["videocodecid"].toInt(), H264_CODEC);
    EXPECT_TRUE(grows(*h264));
    EXPECT_TRUE(eventually([&] { return !h264->picture().isNull(); })) << "decoded";
    EXPECT_EQ(h264->picture().size(), frameSize);

    sorenson->receiveAudio(false);
    sorenson->play(streamName(sorensonMp3));
    ASSERT_TRUE(eventually([&] { return !sorensonHeard.codes.isEmpty(); }));
    EXPECT_EQ(sorensonHeard.last.first, "error") << sorensonHeard.codes.join(",");
    EXPECT_TRUE(grows(*h264)) << "the first stream plays on";

    h264->close();
    const qint64 h264Bytes = h264->bytesLoaded();
    sorenson->play(streamName(sorensonMp3));
    ASSERT_TRUE(eventually([&] { return started(sorensonHeard, 1); })) << sorensonHeard.codes.join(",");
    EXPECT_EQ(sorensonHeard.data("onMetaData").at(0)["videocodecid"].toInt(), SORENSON_CODEC);
    EXPECT_TRUE(grows(*sorenson));
    EXPECT_EQ(h264->bytesLoaded(), h264Bytes);
    // Data messages and status reports take a few hundred bytes; sound takes far more.
    EXPECT_GT(h264Bytes - h264->videoBytes(), 5000) << "with sound";
    EXPECT_LT(sorenson->bytesLoaded() - sorenson->videoBytes(), 2000) << "without sound";
    EXPECT_GE(connection->bytesIn(), h264->bytesLoaded() + sorenson->bytesLoaded());
    EXPECT_GT(connection->bytesOut(), 0);

    // Playing again on the same stream starts it over, metadata and all.
    sorenson->play(streamName(sorensonMp3));
    ASSERT_TRUE(eventually([&] { return started(sorensonHeard, 2); })) << sorensonHeard.codes.join(",");
    EXPECT_TRUE(grows(*sorenson));

    sandbox.killMediaServer();
    ASSERT_TRUE(eventually([&] { return heard.has(MediaCode::CONNECT_CLOSED); }));
    ASSERT_TRUE(eventually([&] { return sorensonHeard.ioErrors == 1; }));
    EXPECT_EQ(h264Heard.ioErrors, 0);
    EXPECT_FALSE(connection->connected());
}

TEST_F(MediaServerTest, AnUnknownStreamIsNotFound) {
    const auto stream = make<MediaStream>(connection);
    const Heard streamHeard(*stream);
    stream->play("rtmp/nobody.mp4");
    ASSERT_TRUE(eventually([&] { return streamHeard.has(MediaCode::PLAY_NOT_FOUND); }));
    EXPECT_EQ(streamHeard.last.first, "error");
    EXPECT_TRUE(eventually([&] { return heard.has(MediaCode::CONNECT_CLOSED); }));
}

}  // namespace
}  // namespace platform
