/*
 * Lays out icon buttons in a row and moves each one's callback into it. The Apple callback gets a
 * button only when kSocialIsIos is true, so with the value set here the row holds three.
 */
#include "widgets/controls/list_social_button.h"

#include "widgets/controls/social_icon_button.h"

#include <QHBoxLayout>

namespace tovra {

namespace {
constexpr int kSocialGap = 16;
constexpr bool kSocialIsIos = false;
} // namespace

ListSocialButton::ListSocialButton(std::function<void()> onFacebook, std::function<void()> onGoogle,
                                   std::function<void()> onApple, std::function<void()> onPhone,
                                   QWidget *parent)
    : QWidget(parent)
{
    auto *row = new QHBoxLayout(this);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(kSocialGap);
    // This stretch and its twin at the end share the spare width, which centres the buttons.
    row->addStretch();
    row->addWidget(new SocialIconButton(std::move(onFacebook),
                                        QStringLiteral("icons/facebook_logo.svg"), this));
    row->addWidget(
        new SocialIconButton(std::move(onGoogle), QStringLiteral("icons/google_logo.svg"), this));
    if (kSocialIsIos)
        row->addWidget(
            new SocialIconButton(std::move(onApple), QStringLiteral("icons/apple_logo.svg"), this));
    row->addWidget(new SocialIconButton(std::move(onPhone),
                                        QStringLiteral("icons/phone_number_logo.svg"), this));
    row->addStretch();
}

} // namespace tovra
