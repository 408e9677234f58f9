#include "http/connection.h"

namespace sandbox {
namespace {

bool opensWithHandshake(int socket) {
    constexpr char handshakeRecord = 0x16;
    char first = 0;
    recv(socket, &first, 1, MSG_PEEK);
    return first == handshakeRecord;
}

BIO* openChannel(int socket, SSL_CTX* tls, bool encrypted) {
    BIO* plain = BIO_new_socket(socket, BIO_NOCLOSE);
    return encrypted ? BIO_push(BIO_new_ssl(tls, /*client=*/0), plain) : plain;
}

}  // namespace

Connection::Connection(int socket, SSL_CTX* tls)
    : socket_(socket),
      encrypted_(opensWithHandshake(socket)),
      channel_(openChannel(socket, tls, encrypted_), BIO_free_all) {}

void Connection::hangUp() {
    shutdown(socket_, SHUT_RDWR);
}

ssize_t Connection::read(char* data, size_t size) {
    const int count = BIO_read(channel_.get(), data, static_cast<int>(size));
    for (int i = 0; i < count && !head_.ends_with("\r\n\r\n"); ++i)
        head_ += data[i];
    return count;
}

ssize_t Connection::write(const char* data, size_t size) {
    const int count = BIO_write(channel_.get(), data, static_cast<int>(size));
    return count > 0 || size == 0 ? count : -1;
}

}  // namespace sandbox
