/*
 * Declares the navigator behind the Smart OTP entry interface, together with the widget builders
 * it is given. The builders are passed in as functions, so the navigator needs no knowledge of the
 * dialog classes.
 */
#pragma once

#include "features/totp/navigation/totp_navigator.h"

namespace tovra::totp {

class TotpService;

/// Builds the dialogs and the method sheet the navigator shows (the caller takes ownership).
struct TotpNavigatorViews
{
    // These builders may be left empty; the navigator then shows nothing for that request.
    std::function<QWidget *()> blockDialog;
    std::function<QWidget *()> anotherRegisterDialog;
    std::function<QWidget *()> notSettingDialog;
    std::function<QWidget *(OtpMethodType, std::function<void(OtpMethodType)>)> methodSheet;
};

// Keeps references to the navigation service and the Smart OTP service, so both must outlive it.
// The builders are held by value.
class TotpNavigatorImpl final : public TotpNavigator
{
public:
    TotpNavigatorImpl(NavigationServiceType &navigation, TotpService &service,
                      TotpNavigatorViews views);

    void start(std::optional<TokenCompletion> completion = {}) override;
    void toOtpMethod(OtpMethodType current, std::function<void(OtpMethodType)> onChoice) override;
    void showBlockDialog() override;
    void showAnotherResDialog() override;
    void showDialogNotSetting() override;
    void toConfirmOtp(std::optional<TokenCompletion> completion,
                      bool isChangePassword = false) override;
    void toTotpCode(std::optional<TokenCompletion> completion) override;
    void toTotpManage() override;
    void toSetting(bool isChangePassword = false) override;
    void toRules(bool isConfirm = true) override;
    void toVerifyOtp(QString pinHash, QString email, bool isChangePassword) override;
    void toBackHome() override;
    [[nodiscard]] NavigationServiceType &navigationService() override { return m_navigation; }

private:
    // Common path of the three status dialogs: checks the builder, runs it and shows the result.
    void showDialog(const std::function<QWidget *()> &build);

    NavigationServiceType &m_navigation;
    TotpService &m_service;
    TotpNavigatorViews m_views;
};

} // namespace tovra::totp
