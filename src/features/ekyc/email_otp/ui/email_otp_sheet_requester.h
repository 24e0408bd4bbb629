#pragma once

#include "features/ekyc/email_otp/ui/email_verify_otp_change_notifier.h"
#include "features/totp/domain/email_otp_requester.h"

#include <QPointer>
#include <QWidget>

#include <functional>

namespace tovra::ekyc {

class EmailVerifyOtpBottomSheet;

/// Smart OTP enrolment's code entry: the e-mail sheet embedded in the enrolment page (or shown
/// as a bottom sheet when the page gave it no place), handing each confirmed code back.
class EmailOtpSheetRequester final : public totp::EmailOtpRequester
{
public:
    using DepsFactory = std::function<EmailVerifyOtpChangeNotifier::Deps()>;
    /// `present` shows a sheet that has no place in a page (the navigation's bottom sheet).
    using Presenter = std::function<void(QWidget *sheet)>;

    EmailOtpSheetRequester(DepsFactory deps, Presenter present = {});
    ~EmailOtpSheetRequester() override;

    /// A place for the sheet inside the enrolment page; the page owns it.
    [[nodiscard]] QWidget *place();
    [[nodiscard]] EmailVerifyOtpBottomSheet *sheet() const { return m_sheet; }

    [[nodiscard]] QCoro::Task<std::optional<QString>>
    enteredCode(QString email, QString action, std::optional<QString> error) override;

private:
    [[nodiscard]] QCoro::Task<std::optional<QString>>
    nextCode(EmailVerifyOtpChangeNotifier *notifier);

    DepsFactory m_deps;
    Presenter m_present;
    QPointer<QWidget> m_place;
    QPointer<EmailVerifyOtpBottomSheet> m_sheet;
};

} // namespace tovra::ekyc
