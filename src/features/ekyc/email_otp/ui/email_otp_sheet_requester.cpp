/*
 * Lets a coroutine wait for a code typed into the e-mail sheet. The first request builds the sheet
 * and puts it in the page or hands it to the presenter; later requests reuse it while it is open.
 * Each wait ends with a code, or with no value when the notifier is destroyed.
 */
#include "features/ekyc/email_otp/ui/email_otp_sheet_requester.h"

#include "features/ekyc/email_otp/navigation/email_verify_otp_navigator.h"
#include "features/ekyc/email_otp/ui/email_verify_otp_bottom_sheet.h"

#include <QCoreApplication>
#include <QVBoxLayout>

#include <coroutine>

namespace tovra::ekyc {

namespace {

// State of one wait, shared by the awaiting coroutine and the signal handlers.
struct EmailOtpCodeWait
{
    std::optional<QString> code;
    bool done = false;
    std::coroutine_handle<> handle;
    QMetaObject::Connection entered;
    QMetaObject::Connection destroyed;

    // The first call wins: a code followed by the sheet's destruction still yields the code. The
    // handle is taken out before the resume is queued, so it is resumed once. It is null if the
    // coroutine has not suspended yet, and then await_ready sees done.
    void finish(std::optional<QString> value)
    {
        if (done)
            return;
        done = true;
        code = std::move(value);
        QObject::disconnect(entered);
        QObject::disconnect(destroyed);
        if (auto h = std::exchange(handle, {}))
            // Resumed from the event loop, not from inside the signal's emitter.
            QMetaObject::invokeMethod(
                QCoreApplication::instance(), [h] { h.resume(); }, Qt::QueuedConnection);
    }
};

struct EmailOtpCodeAwaiter
{
    std::shared_ptr<EmailOtpCodeWait> wait;
    [[nodiscard]] bool await_ready() const { return wait->done; }
    void await_suspend(std::coroutine_handle<> handle) { wait->handle = handle; }
    [[nodiscard]] std::optional<QString> await_resume() const { return wait->code; }
};

} // namespace

EmailOtpSheetRequester::EmailOtpSheetRequester(DepsFactory deps, Presenter present)
    : m_deps(std::move(deps)), m_present(std::move(present))
{}

EmailOtpSheetRequester::~EmailOtpSheetRequester() = default;

QWidget *EmailOtpSheetRequester::place()
{
    // The QPointer turns null when the page deletes the widget, so the next call makes a new one.
    if (!m_place) {
        m_place = new QWidget;
        auto *layout = new QVBoxLayout(m_place);
        layout->setContentsMargins(0, 0, 0, 0);
    }
    return m_place;
}

QCoro::Task<std::optional<QString>>
EmailOtpSheetRequester::enteredCode(QString email, QString action, std::optional<QString> error)
{
    // An open sheet is asked again with the error of the last attempt. It keeps the email and
    // action it was built with.
    if (m_sheet && m_sheet->notifier()) {
        m_sheet->notifier()->rejectCode(error);
        co_return co_await nextCode(m_sheet->notifier());
    }
    EmailVerifyOtpChangeNotifier::Inputs inputs;
    inputs.email = std::move(email);
    inputs.embedded = true;
    inputs.embeddedAction = std::move(action);
    m_sheet = buildEmailVerifyOtpSheet(m_deps(), std::move(inputs));
    if (m_place) {
        m_place->layout()->addWidget(m_sheet);
    } else if (m_present) {
        m_present(m_sheet);
    }
    co_return co_await nextCode(m_sheet->notifier());
}

QCoro::Task<std::optional<QString>>
EmailOtpSheetRequester::nextCode(EmailVerifyOtpChangeNotifier *notifier)
{
    auto wait = std::make_shared<EmailOtpCodeWait>();
    // The handlers hold weak pointers, so the coroutine frame alone keeps the wait alive and a
    // late signal finds nothing to finish.
    std::weak_ptr<EmailOtpCodeWait> weak = wait;
    wait->entered = QObject::connect(notifier, &EmailVerifyOtpChangeNotifier::embeddedCodeEntered,
                                     notifier, [weak](const QString &code) {
                                         if (auto w = weak.lock())
                                             w->finish(code);
                                     });
    // Without this, closing the sheet before a code is entered would leave the coroutine
    // suspended.
    wait->destroyed = QObject::connect(notifier, &QObject::destroyed, [weak] {
        if (auto w = weak.lock())
            w->finish(std::nullopt);
    });
    EmailOtpCodeAwaiter code{wait};
    co_return co_await code;
}

} // namespace tovra::ekyc
