// One client's WebSocket: reads envelopes in bounded pieces (an oversized
// message is skipped, answered, and the socket kept), writes a bounded
// queue of outgoing texts in order, and tells the hub when it opens, what
// it receives and when it is gone.
#pragma once

#include "server/realtime/Wire.h"

#include <boost/beast/core/flat_buffer.hpp>
#include <boost/beast/core/tcp_stream.hpp>
#include <boost/beast/http/message.hpp>
#include <boost/beast/http/string_body.hpp>
#include <boost/beast/websocket/stream.hpp>

#include <deque>
#include <memory>
#include <string>

namespace qgs {

class RealtimeHub;

class Session : public std::enable_shared_from_this<Session> {
public:
    Session(std::shared_ptr<RealtimeHub> hub, boost::beast::tcp_stream stream, Presence who);

    void Start(boost::beast::http::request<boost::beast::http::string_body> upgrade);
    void Send(std::shared_ptr<const std::string> text);
    void Close();      // a close frame, then the hub hears the socket is gone
    void CloseHard();  // drops the connection at once

    const Presence& presence() const { return presence_; }

private:
    void Read();
    void OnRead(boost::beast::error_code ec);
    void Write();
    void Finish();

    std::shared_ptr<RealtimeHub> hub_;
    boost::beast::websocket::stream<boost::beast::tcp_stream> ws_;
    boost::beast::flat_buffer buffer_;
    bool oversized_ = false;
    std::deque<std::shared_ptr<const std::string>> queue_;
    bool open_ = false;
    bool writing_ = false;
    bool closing_ = false;
    bool finished_ = false;
    Presence presence_;
};

}  // namespace qgs
