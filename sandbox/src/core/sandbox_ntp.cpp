/*
 * Answers SNTP requests from a time the caller passes in, without reading a clock or touching a
 * socket. The request is checked first, then a fixed 48-byte packet is filled field by field.
 */
#include "sandbox_ntp.h"

namespace tovra::sandbox {

namespace {

// Seconds from 1900, where NTP time starts, to 1970: 25567 days of 86400 seconds.
constexpr quint64 kNtpEpochOffsetS = 2208988800ULL;

void ntpWriteTimestamp(QByteArray &packet, int offset, qint64 unixMs)
{
    const quint64 seconds = quint64(unixMs / 1000) + kNtpEpochOffsetS;
    // The fraction counts 1/2^32 of a second, most significant byte first: 500 ms gives
    // 0x80000000. Shifting before dividing keeps the precision.
    const quint64 fraction = (quint64(unixMs % 1000) << 32) / 1000;
    for (int i = 0; i < 4; ++i) {
        packet[offset + i] = char((seconds >> (24 - 8 * i)) & 0xff);
        packet[offset + 4 + i] = char((fraction >> (24 - 8 * i)) & 0xff);
    }
}

} // namespace

QByteArray sntpAnswer(const QByteArray &request, qint64 nowMs)
{
    if (request.size() < 48)
        return {};
    const quint8 first = quint8(request[0]);
    // The low three bits are the mode, the next three the version: 0x23 is version 4, mode 3, and
    // is answered with 0x24.
    const int mode = first & 0x7;
    const int version = (first >> 3) & 0x7;
    if (mode != 3 || version < 1 || version > 4)
        return {};
    QByteArray answer(48, '\0');
    answer[0] = char((0 << 6) | (version << 3) | 4);
    answer[1] = 1;          // stratum: primary reference
    answer[2] = request[2]; // poll interval echoed
    answer[3] = char(-20);  // precision about a microsecond
    answer[12] = 'L';
    answer[13] = 'O';
    answer[14] = 'C';
    answer[15] = 'L';
    ntpWriteTimestamp(answer, 16, nowMs);      // reference
    answer.replace(24, 8, request.mid(40, 8)); // originate = the client's transmit time
    ntpWriteTimestamp(answer, 32, nowMs);      // receive
    ntpWriteTimestamp(answer, 40, nowMs);      // transmit
    return answer;
}

} // namespace tovra::sandbox
