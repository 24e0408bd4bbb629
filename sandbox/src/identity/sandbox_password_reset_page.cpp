/*
 * Serves the web page on which a mailed reset code is exchanged for a new password. A GET checks
 * the code and shows a form; the form posts the same code back with the password, and the POST
 * checks the code again before it changes anything. No state is kept between the two requests, so
 * the code travels in the link and then in a hidden field. Every answer goes through one helper
 * that sets the page's headers.
 */
#include "sandbox_context.h"
#include "sandbox_http.h"
#include "sandbox_oob_codes.h"
#include "sandbox_route_table.h"

namespace tovra::sandbox {

namespace {

// Escapes the title but inserts the content as ready markup, so callers must escape each value
// they put into it.
QString resetPageHtml(const QString &title, const QString &content)
{
    return QStringLiteral("<!DOCTYPE html>\n<html lang=\"vi\"><head><meta charset=\"utf-8\">"
                          "<meta name=\"viewport\" content=\"width=device-width\"><title>") +
           title.toHtmlEscaped() +
           QStringLiteral(
               "</title><style>"
               "body{font-family:sans-serif;max-width:420px;margin:48px auto;padding:0 16px;"
               "color:#1d1d1f}label{display:block;margin:16px 0 4px}"
               "input[type=password]{width:100%;box-sizing:border-box;padding:10px;font-size:16px}"
               "button{margin-top:16px;padding:10px 20px;font-size:16px}"
               ".error{color:#c62828}"
               "</style></head><body>\n<h1>") +
           title.toHtmlEscaped() + QStringLiteral("</h1>\n") + content +
           QStringLiteral("</body></html>\n");
}

HttpResponse resetPageAnswer(int status, const QString &title, const QString &content)
{
    HttpResponse response = HttpResponse::raw(status, resetPageHtml(title, content).toUtf8(),
                                              "text/html; charset=utf-8");
    // The form carries the one-time code: never logged, kept, framed or passed on as a referrer.
    response.secretBody = true;
    response.headers.emplaceBack("Cache-Control", "no-store");
    response.headers.emplaceBack("Referrer-Policy", "no-referrer");
    // The policy blocks scripts and outside resources. 'unsafe-inline' is needed for the inline
    // style block of the page, and form-action 'self' for the form to post back here.
    response.headers.emplaceBack(
        "Content-Security-Policy",
        "default-src 'none'; style-src 'unsafe-inline'; form-action 'self'; "
        "frame-ancestors 'none'");
    return response;
}

HttpResponse resetPageError(const QString &text)
{
    return resetPageAnswer(
        400, QStringLiteral("Không đặt lại được mật khẩu"),
        QStringLiteral("<p class=\"error\">") + text.toHtmlEscaped() +
            QStringLiteral("</p>\n<p>Hãy mở ứng dụng Tovra, chọn Quên mật khẩu và yêu cầu một "
                           "liên kết mới.</p>\n"));
}

HttpResponse resetPageForm(int status, const QString &code, const SandboxAccount &account,
                           const QString &error)
{
    QString content = QStringLiteral("<p>Tài khoản: <b class=\"email\">") +
                      account.email.toHtmlEscaped() + QStringLiteral("</b></p>\n");
    if (!error.isEmpty())
        content += QStringLiteral("<p class=\"error\">") + error.toHtmlEscaped() +
                   QStringLiteral("</p>\n");
    // A POST is read from its body alone, so the hidden fields must repeat the mode and code of
    // the link. Escaping also covers quotes, which keeps the code inside its attribute. The
    // minlength check runs in the browser only; the handler repeats the rule.
    content += QStringLiteral("<form method=\"post\" action=\"/__/auth/action\">"
                              "<input type=\"hidden\" name=\"mode\" value=\"resetPassword\">"
                              "<input type=\"hidden\" name=\"oobCode\" value=\"") +
               code.toHtmlEscaped() +
               QStringLiteral("\"><label for=\"newPassword\">Mật khẩu mới</label>"
                              "<input id=\"newPassword\" name=\"newPassword\" type=\"password\" "
                              "autocomplete=\"new-password\" minlength=\"6\" required autofocus>"
                              "<button type=\"submit\">Lưu mật khẩu</button></form>\n");
    return resetPageAnswer(status, QStringLiteral("Đặt lại mật khẩu"), content);
}

// The first field of that name wins, and a missing field looks the same as an empty one.
QString resetPageValue(const QList<QPair<QString, QString>> &pairs, const QString &name)
{
    for (const auto &[key, value] : pairs) {
        if (key == name)
            return value;
    }
    return {};
}

HttpResponse resetPageRequest(SandboxContext &context, const HttpRequest &request)
{
    const bool posted = request.method == "POST";
    if (!posted && request.method != "GET")
        return resetPageError(QStringLiteral("Yêu cầu không hợp lệ."));
    const QList<QPair<QString, QString>> fields =
        posted ? parseFormText(request.body) : request.query;
    const QString mode = resetPageValue(fields, QStringLiteral("mode"));
    // A link without a mode is accepted as a reset; only a different mode is turned away.
    if (!mode.isEmpty() && mode != QLatin1String("resetPassword"))
        return resetPageError(QStringLiteral("Liên kết này không dùng để đặt lại mật khẩu."));
    const QString code = resetPageValue(fields, QStringLiteral("oobCode"));
    OobCode found = findOobCode(context, code);
    // Expiry is tested before the kind, so an expired code of another kind gets this message too.
    // The next check must also prove that the account is set, since the code below dereferences
    // it.
    if (found.state == OobCode::State::Expired)
        return resetPageError(QStringLiteral("Liên kết đặt lại mật khẩu đã hết hạn."));
    if (found.state != OobCode::State::Valid || found.kind != QLatin1String("PASSWORD_RESET") ||
        !found.account)
        return resetPageError(
            QStringLiteral("Liên kết đặt lại mật khẩu không hợp lệ hoặc đã được dùng."));
    // Showing the form does not use the code up, so the link can be opened or reloaded before the
    // password is sent.
    if (!posted)
        return resetPageForm(200, code, *found.account, {});
    // A missing field arrives here as an empty password and goes through the same rule as a typed
    // one.
    const QString password = resetPageValue(fields, QStringLiteral("newPassword"));
    // The rule of the identity service's own reset; the code stays valid for another try.
    if (newPasswordRefusal(password))
        return resetPageForm(400, code, *found.account,
                             QStringLiteral("Mật khẩu mới cần có ít nhất 6 ký tự."));
    // The account is passed by value, so the copy in found still has the e-mail for the
    // confirmation below.
    resetPasswordWithCode(context, code, *found.account, password);
    return resetPageAnswer(
        200, QStringLiteral("Đã đổi mật khẩu"),
        QStringLiteral("<p>Mật khẩu của <b class=\"email\">") +
            found.account->email.toHtmlEscaped() +
            QStringLiteral("</b> đã được đổi. Bây giờ bạn có thể đăng nhập vào Tovra bằng mật "
                           "khẩu mới.</p>\n"));
}

} // namespace

void addPasswordResetRoutes(SandboxRouteTable &table)
{
    // One handler takes both the link's GET and the form's POST, and tells them apart itself.
    table.add({}, QStringLiteral("/__/auth/action"), resetPageRequest);
}

} // namespace tovra::sandbox
