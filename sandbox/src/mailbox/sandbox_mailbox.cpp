/*
 * Serves the sandbox's mails as one HTML page, so that codes and links can be picked up without a
 * real mail service. A request to the mailbox route reads the mail files from the data directory
 * and builds the page afresh, so nothing is cached between requests. Registering the mailbox also
 * registers the password reset routes.
 */
#include "sandbox_mailbox.h"

#include "sandbox_context.h"
#include "sandbox_http.h"
#include "sandbox_mail_folder.h"
#include "sandbox_oob_codes.h"
#include "sandbox_route_table.h"

#include <QDateTime>
#include <QRegularExpression>

namespace tovra::sandbox {

namespace {

// A mail's text with its web addresses made links, everything escaped.
QString mailboxBodyHtml(const QString &body)
{
    // White space, angle brackets and double quotes end an address. Static, so the pattern is
    // compiled once.
    static const QRegularExpression link(QStringLiteral(R"(https?://[^\s<>"]+)"));
    QString html;
    qsizetype done = 0;
    for (auto it = link.globalMatch(body); it.hasNext();) {
        const QRegularExpressionMatch match = it.next();
        // Matching runs on the raw text and escaping follows piece by piece; escaping first would
        // turn a quote into an entity that the pattern no longer stops at.
        const QString address = match.captured().toHtmlEscaped();
        html += body.mid(done, match.capturedStart() - done).toHtmlEscaped() +
                QStringLiteral("<a href=\"") + address + QStringLiteral("\">") + address +
                QStringLiteral("</a>");
        // Marks where the plain text after this address begins; without it the address would
        // appear twice.
        done = match.capturedEnd();
    }
    // Adds the text after the last address, or the whole body when there was none.
    return html + body.mid(done).toHtmlEscaped();
}

// Recipient, subject, code and body come from the mail and are escaped before they enter the
// markup. Mails appear in the order given.
QString mailboxPage(const std::vector<SandboxMail> &mails)
{
    QString html = QStringLiteral(
        "<!DOCTYPE html>\n<html lang=\"vi\"><head><meta charset=\"utf-8\">"
        "<title>Hộp thư sandbox</title><style>"
        "body{font-family:sans-serif;margin:16px;color:#1d1d1f}"
        ".mail{border:1px solid #ccc;border-radius:8px;padding:12px;margin:0 0 12px}"
        ".meta{color:#666;font-size:13px}.code{font-size:22px;font-weight:bold;letter-spacing:2px}"
        "pre{white-space:pre-wrap;word-break:break-all;margin:8px 0 0}"
        "</style></head><body>\n<h1>Hộp thư sandbox</h1>\n");
    if (mails.empty())
        html += QStringLiteral("<p>Chưa có thư nào.</p>\n");
    for (const SandboxMail &mail : mails) {
        const QString sent = QDateTime::fromMSecsSinceEpoch(mail.createdAtMs, Qt::UTC)
                                 .toString(QStringLiteral("yyyy-MM-dd HH:mm:ss 'UTC'"));
        html += QStringLiteral("<div class=\"mail\"><div class=\"meta\">") + sent +
                QStringLiteral("</div><div><b>Đến:</b> <span class=\"to\">") +
                mail.to.toHtmlEscaped() + QStringLiteral("</span></div><div><b>Tiêu đề:</b> ") +
                mail.subject.toHtmlEscaped() + QStringLiteral("</div>");
        // Mails without a code get no code line.
        if (!mail.code.isEmpty())
            html += QStringLiteral("<div>Mã: <span class=\"code\">") + mail.code.toHtmlEscaped() +
                    QStringLiteral("</span></div>");
        html +=
            QStringLiteral("<pre>") + mailboxBodyHtml(mail.body) + QStringLiteral("</pre></div>\n");
    }
    html += QStringLiteral("</body></html>\n");
    return html;
}

} // namespace

void addMailboxRoutes(SandboxRouteTable &table)
{
    table.add({}, QStringLiteral("/mailbox"), [](SandboxContext &context, const HttpRequest &) {
        HttpResponse response = HttpResponse::raw(
            200, mailboxPage(readMailFiles(context.dataDir)).toUtf8(), "text/html; charset=utf-8");
        // The page shows the codes: the log keeps none of them.
        response.secretBody = true;
        return response;
    });
    // Where the mailed reset links lead.
    addPasswordResetRoutes(table);
}

} // namespace tovra::sandbox
