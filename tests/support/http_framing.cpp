/*
 * Splits HTTP messages off the front of a byte buffer without changing it, so a caller can try
 * again with the same buffer once more bytes have come. readHttpHead() goes first, and the size it
 * finds is where frameHttpMessage() starts looking for the body. That function tries the
 * delimiting rules in a fixed order: no body at all, chunks, Content-Length, then what the message
 * kind implies.
 */
#include "support/http_framing.h"

namespace tovra::test {

namespace {

/// The chunked body starting at `from`; none while more is to come.
std::optional<HttpFrame> frameChunks(const QByteArray &buffer, qsizetype from)
{
    HttpFrame frame;
    qsizetype at = from;
    while (true) {
        const qsizetype lineEnd = buffer.indexOf("\r\n", at);
        if (lineEnd < 0)
            return std::nullopt;
        QByteArray sizeText = buffer.mid(at, lineEnd - at);
        // A chunk extension is not part of the size: "1a;x=y" is cut to "1a", 26 bytes.
        if (const qsizetype extension = sizeText.indexOf(';'); extension >= 0)
            sizeText.truncate(extension);
        bool ok = false;
        const qsizetype size = sizeText.trimmed().toLongLong(&ok, 16);
        if (!ok || size < 0)
            return std::nullopt;
        at = lineEnd + 2;
        if (size == 0) {
            // Trailer lines, if any, end with a blank line.
            if (buffer.mid(at, 2) == "\r\n") {
                // Lengths count from the front of the buffer. With `from` 0,
                // "5\r\nhello\r\n0\r\n\r\n" puts `at` at 3, 10 and then 13, giving length 15 and
                // body "hello".
                frame.length = at + 2;
                return frame;
            }
            const qsizetype trailersEnd = buffer.indexOf("\r\n\r\n", at);
            if (trailersEnd < 0)
                return std::nullopt;
            frame.length = trailersEnd + 4;
            return frame;
        }
        // The 2 is the line break that closes the chunk's data.
        if (buffer.size() < at + size + 2)
            return std::nullopt;
        frame.body += buffer.mid(at, size);
        at += size + 2;
    }
}

} // namespace

QByteArray HttpHead::header(const QByteArray &name) const
{
    // The first match wins when a header is repeated.
    for (const auto &[key, value] : headers) {
        if (key.compare(name, Qt::CaseInsensitive) == 0)
            return value;
    }
    return {};
}

bool HttpHead::hasToken(const QByteArray &name, const QByteArray &token) const
{
    for (const QByteArray &each : header(name).split(',')) {
        if (each.trimmed().compare(token, Qt::CaseInsensitive) == 0)
            return true;
    }
    return false;
}

int HttpHead::status() const
{
    if (!startLine.startsWith("HTTP/"))
        return 0;
    return startLine.split(' ').value(1).toInt();
}

std::optional<HttpHead> readHttpHead(const QByteArray &buffer)
{
    const qsizetype end = buffer.indexOf("\r\n\r\n");
    if (end < 0)
        return std::nullopt;
    HttpHead head;
    head.size = end + 4;
    // Splitting at '\n' leaves a '\r' on the lines, which trimmed() removes.
    const QList<QByteArray> lines = buffer.left(end).split('\n');
    head.startLine = lines.front().trimmed();
    for (qsizetype i = 1; i < lines.size(); ++i) {
        const qsizetype colon = lines[i].indexOf(':');
        if (colon > 0)
            head.headers.append(
                {lines[i].left(colon).trimmed(), lines[i].mid(colon + 1).trimmed()});
    }
    return head;
}

std::optional<HttpFrame> frameHttpMessage(const QByteArray &buffer, const HttpHead &head,
                                          HttpBody kind, bool closed)
{
    const int status = head.status();
    // Checked before the headers, because an answer to HEAD may carry a Content-Length with no
    // body following.
    const bool bodiless = kind == HttpBody::answerToHead || (status >= 100 && status < 200) ||
                          status == 204 || status == 304;
    if (bodiless)
        return HttpFrame{head.size, {}};
    // Chunked coding takes precedence over a Content-Length, as HTTP/1.1 requires.
    if (head.hasToken("transfer-encoding", "chunked"))
        return frameChunks(buffer, head.size);
    const QByteArray lengthText = head.header("content-length");
    if (!lengthText.isEmpty()) {
        const qsizetype length = lengthText.toLongLong();
        if (buffer.size() < head.size + length)
            return std::nullopt;
        return HttpFrame{head.size + length, buffer.mid(head.size, length)};
    }
    if (kind == HttpBody::request)
        return HttpFrame{head.size, {}};
    if (!closed)
        return std::nullopt;
    // After the close, all that follows the head is the body.
    return HttpFrame{buffer.size(), buffer.mid(head.size)};
}

} // namespace tovra::test
