// One client's connection: TLS if it opens with a handshake, plain text otherwise.
#pragma once

#include <memory>
#include <string>

#include <httplib.h>

namespace sandbox {

/// Stands in for the library's own streams, which cannot be hung up in the middle of a request, and keeps
/// the head of each request as it was sent, because the library drops empty headers and rewrites others.
class Connection : public httplib::Stream {
public:
    /// Waits for the client's first byte. The socket stays the caller's to close.
    Connection(int socket, SSL_CTX* tls);

    /// Whether the client opened with a TLS handshake.
    bool encrypted() const { return encrypted_; }
    /// The request line and headers read since `forgetHead`.
    const std::string& head() const { return head_; }
    void forgetHead() { head_.clear(); }
    void hangUp();

    ssize_t read(char* data, size_t size) override;
    ssize_t write(const char* data, size_t size) override;
    bool is_readable() const override { return true; }
    bool is_writable() const override { return true; }
    void get_remote_ip_and_port(std::string&, int&) const override {}
    void get_local_ip_and_port(std::string&, int&) const override {}
    int socket() const override { return socket_; }

private:
    int socket_;
    bool encrypted_;
    std::unique_ptr<BIO, decltype(&BIO_free_all)> channel_;
    std::string head_;
};

}  // namespace sandbox
