#pragma once

#include "core/bases/core_navigator.h"

namespace tovra::authentication {

/// Opens the e-mail verification step of a new account and the routes it leaves to.
class RegisterVerifyEmailNavigator : public CoreNavigator<bool>
{
public:
    /// "/register/verify_email" without an argument.
    void start(std::optional<bool> = {}) override = 0;
    /// "login" with every other route removed (after the address changed).
    virtual void toReSignIn() = 0;
    /// The identity-document capture replaces this page.
    virtual void toTakeDocument() = 0;
};

} // namespace tovra::authentication
