/*
 * Supplies the support desk's Vietnamese texts: a greeting by name and an answer to a message. The
 * answer is found by searching the folded message for the words of a fixed table, and a message
 * that matches no row gets the default reply.
 */
#include "sandbox_support_chat_replies.h"

#include "sandbox_search.h"

#include <QStringList>

namespace tovra::sandbox {

namespace {

struct CannedReply
{
    /// Accent-free, lower-case words; any of them picks the reply.
    QStringList words;
    const char *reply;
};

// The order decides when a message fits two rows: one with both "rut" and "lenh" gets the
// withdrawal answer, as that row comes first.
const CannedReply kCannedReplies[] = {
    {{QStringLiteral("nap")},
     "Bạn nạp tiền tại Tài khoản → Nạp tiền; tiền về tài khoản sau vài phút."},
    {{QStringLiteral("rut")},
     "Lệnh rút tiền được xử lý trong ngày làm việc; trạng thái có ở Lịch sử tài khoản → Rút "
     "tiền."},
    {{QStringLiteral("mat khau")},
     "Bạn đổi mật khẩu tại Tài khoản → Cài đặt và bảo mật → Đổi mật khẩu."},
    {{QStringLiteral("lenh"), QStringLiteral("co phieu")},
     "Lệnh của bạn có ở Lịch sử tài khoản → Lịch sử đặt lệnh. Sàn khớp lệnh từ 9:00 đến 15:00 "
     "các ngày làm việc."},
};

constexpr const char *kDefaultReply =
    "Cảm ơn bạn đã liên hệ Tovra. Chuyên viên sẽ phản hồi bạn trong thời gian sớm nhất.";

} // namespace

QString supportChatGreeting(const QString &name)
{
    // A name made only of spaces counts as empty too.
    const QString who = name.trimmed().isEmpty() ? QStringLiteral("bạn") : name.trimmed();
    return QStringLiteral("Xin chào ") + who + QStringLiteral("! Tovra có thể giúp gì cho bạn?");
}

QString supportChatReply(const QString &message)
{
    const QString folded = searchFolded(message);
    // A word matches anywhere in the text, even inside a longer word.
    for (const CannedReply &canned : kCannedReplies)
        for (const QString &word : canned.words)
            if (folded.contains(word))
                return QString::fromUtf8(canned.reply);
    return QString::fromUtf8(kDefaultReply);
}

} // namespace tovra::sandbox
