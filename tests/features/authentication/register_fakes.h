/*
 * Turns the routes of three registration navigators into lines of text in one shared list, so a
 * test can read where a flow went and in which order. An argument follows its route name after a
 * space.
 */
#pragma once

#include "features/authentication/navigation/register_navigator.h"
#include "features/authentication/navigation/register_referral_navigator.h"
#include "features/authentication/navigation/register_verify_email_navigator.h"
#include "support/recording_navigation.h"

#include <QStringList>
#include <QWidget>

namespace tovra::authentication::test {

using RegisterRecordingNavigation = ::tovra::test::RecordingNavigation;

/// Records the routes the registration steps leave to.
class RegisterRecordingNavigators final : public RegisterNavigator,
                                          public RegisterVerifyEmailNavigator,
                                          public RegisterReferralNavigator
{
public:
    QStringList calls;

    void start(std::optional<QString> code = {}) override
    {
        calls << QStringLiteral("start ") + code.value_or(QString());
    }
    void toTermOfUse() override { calls << QStringLiteral("termOfUse"); }
    void toPrivacyPolicy() override { calls << QStringLiteral("privacy"); }
    // An empty code still leaves the space, so the entry reads "referral ".
    void toReferral(QString code) override { calls << QStringLiteral("referral ") + code; }
    // The flag is dropped. Call this through its base: both overloads default their argument, so a
    // bare start() on this class is ambiguous.
    void start(std::optional<bool> = {}) override { calls << QStringLiteral("verifyEmail"); }
    void toReSignIn() override { calls << QStringLiteral("reSignIn"); }
    void toTakeDocument() override { calls << QStringLiteral("takeDocument"); }
    void toOnboarding() override { calls << QStringLiteral("onboarding"); }
};

} // namespace tovra::authentication::test
