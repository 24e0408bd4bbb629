#pragma once

#include "support/http_capture_server.h"

#include <QList>

namespace tovra::test {

/// One way an answer fails to arrive whole once the request went out.
struct IncompleteAnswer
{
    const char *name;
    HttpCaptureServer::RawAnswer raw;
    /// The bytes came whole and are no readable envelope, as opposed to a transfer that broke.
    bool unreadable = false;
    /// A whole object without "status": the older client's routes may answer so.
    bool bareObject = false;
};

inline QByteArray answerHead(const QByteArray &framing)
{
    return "HTTP/1.1 200 OK\r\nContent-Type: application/json\r\nConnection: close\r\n" + framing +
           "\r\n";
}

inline QByteArray wholeAnswer(const QByteArray &body)
{
    return answerHead("Content-Length: " + QByteArray::number(body.size()) + "\r\n") + body;
}

/// The time-out case needs the client's idle limit brought down to a fraction of a second.
inline QList<IncompleteAnswer> incompleteAnswers()
{
    using End = HttpCaptureServer::RawAnswer::End;
    return {
        {"no answer before the time-out", {{}, End::silent}},
        {"closed after the request", {{}, End::close}},
        {"reset after the request", {{}, End::reset}},
        {"body shorter than its Content-Length",
         {answerHead("Content-Length: 60\r\n") + R"({"status":200,"data":{"amount":12)",
          End::close}},
        {"chunks broken off",
         {answerHead("Transfer-Encoding: chunked\r\n") + "10\r\n{\"status\":200,\"d\r\n",
          End::close}},
        {"not JSON", {wholeAnswer(R"({"status":200,"data":{"amount":12)")}, true},
        {"not an object", {wholeAnswer("[200]")}, true},
        {"status not an integer", {wholeAnswer(R"({"status":"200","data":1})")}, true},
        {"status missing", {wholeAnswer(R"({"data":{"amount":12}})")}, true, true},
    };
}

} // namespace tovra::test
