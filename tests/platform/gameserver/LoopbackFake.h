// A stand-in server on 127.0.0.1 (a free port) for the network client's
// tests: each accepted connection runs `serve` on a thread of its own with
// the blocking socket. Going away closes the listener and every connection
// (which ends a blocked read) and joins the threads.
#pragma once

#include <atomic>
#include <functional>
#include <memory>
#include <mutex>
#include <thread>
#include <vector>

#include <boost/asio/io_context.hpp>
#include <boost/asio/ip/tcp.hpp>

namespace testfake {

using tcp = boost::asio::ip::tcp;

class LoopbackFake {
public:
    using Serve = std::function<void(tcp::socket&)>;

    explicit LoopbackFake(Serve serve)
        : acceptor_(io_, tcp::endpoint(boost::asio::ip::make_address("127.0.0.1"), 0)),
          serve_(std::move(serve)) {
        port_ = acceptor_.local_endpoint().port();
        acceptThread_ = std::thread([this] { acceptLoop(); });
    }
    ~LoopbackFake() {
        stopping_ = true;
        boost::system::error_code ignored;
        acceptor_.cancel(ignored);
        acceptor_.close(ignored);
        {
            std::lock_guard lock(mutex_);
            for (auto& socket : sockets_) {
                socket->shutdown(tcp::socket::shutdown_both, ignored);
                socket->close(ignored);
            }
        }
        // shutdown() does not wake accept(); a last connection does.
        {
            boost::asio::io_context io;
            tcp::socket poke(io);
            poke.connect(tcp::endpoint(boost::asio::ip::make_address("127.0.0.1"), port_), ignored);
        }
        if (acceptThread_.joinable()) acceptThread_.join();
        for (auto& t : threads_)
            t.join();
    }

    int port() const { return port_; }
    int connections() const { return connections_; }

private:
    void acceptLoop() {
        while (!stopping_) {
            auto socket = std::make_shared<tcp::socket>(io_);
            boost::system::error_code ec;
            acceptor_.accept(*socket, ec);
            if (ec || stopping_) return;
            ++connections_;
            std::lock_guard lock(mutex_);
            sockets_.push_back(socket);
            threads_.emplace_back([this, socket] {
                try {
                    serve_(*socket);
                } catch (const std::exception&) {
                    // The client went away mid-exchange: the test decides what that means.
                }
            });
        }
    }

    boost::asio::io_context io_;
    tcp::acceptor acceptor_;
    Serve serve_;
    int port_ = 0;
    std::atomic<bool> stopping_{false};
    std::atomic<int> connections_{0};
    std::mutex mutex_;
    std::vector<std::shared_ptr<tcp::socket>> sockets_;
    std::vector<std::thread> threads_;
    std::thread acceptThread_;
};

}  // namespace testfake
