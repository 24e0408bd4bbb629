/*
 * Lays out the referral step as one column: a skip button, a gift picture, a title and
 * description, the code field and the confirm button. Each edit in the field goes to the notifier
 * through setCode(), whose changed signal returns to refresh() to enable or disable the confirm
 * button. The text travels one way, from field to notifier, after the field has been filled once
 * from the notifier's code. The screen owns the notifier and disposes it in its destructor.
 */
#include "features/authentication/ui/register_referral/register_referral_screen.h"

#include "core/i18n.h"
#include "features/authentication/ui/register_referral/register_referral_change_notifier.h"
#include "shared/layout/size_config.h"
#include "widgets/controls/rounded_tovra_button.h"
#include "widgets/images/gift_picture.h"
#include "widgets/inputs/focus_once_shown.h"
#include "widgets/theme/fill_background.h"
#include "widgets/theme/palette.h"
#include "widgets/theme/theme_model.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPixmap>
#include <QPushButton>
#include <QVBoxLayout>

namespace tovra::authentication {

// The notifier must not be null; it is used directly throughout the constructor.
RegisterReferralScreen::RegisterReferralScreen(RegisterReferralChangeNotifier *notifier,
                                               QWidget *parent)
    : QWidget(parent), m_notifier(notifier)
{
    // Makes the screen the owner, so Qt deletes the notifier together with the other children.
    notifier->setParent(this);
    setObjectName(QStringLiteral("RegisterReferralScreen"));
    const ThemeData &theme = ThemeModel::current();
    fillBackground(*this, theme.scaffoldBackgroundColor);

    auto *column = new QVBoxLayout(this);
    const int side = int(SizeConfig::horizontalPadding());
    const int gap = int(SizeConfig::verticalPadding());
    column->setContentsMargins(side, gap, side, gap);
    column->setSpacing(0);

    auto *top = new QHBoxLayout;
    // The stretch takes the free width and pushes the skip button to the far edge of the row.
    top->addStretch();
    m_skip = new QPushButton(i18n(QStringLiteral("skip")), this);
    m_skip->setObjectName(QStringLiteral("skip"));
    m_skip->setFlat(true);
    m_skip->setCursor(Qt::PointingHandCursor);
    QFont skipFont = theme.bodyLarge.font();
    skipFont.setPixelSize(17);
    m_skip->setFont(skipFont);
    m_skip->setStyleSheet(
        QStringLiteral("QPushButton { border: none; color: %1; }").arg(theme.primaryColor.name()));
    top->addWidget(m_skip);
    column->addLayout(top);
    column->addSpacing(gap);

    // 120 is the design width of the picture, scaled by SizeConfig; the one result serves as both
    // width and height, so the picture area stays square.
    const int side120 = int(SizeConfig::calculateHorizontal(120));
    auto *gift = new QLabel(this);
    gift->setFixedSize(side120, side120);
    gift->setAlignment(Qt::AlignCenter);
    // The device pixel ratio is read once, at construction, so the picture is not rendered again
    // if the window later moves to a screen with another ratio.
    gift->setPixmap(giftPicture(side120, devicePixelRatioF()));
    column->addWidget(gift, 0, Qt::AlignHCenter);
    column->addSpacing(int(SizeConfig::calculateVertical(28)));

    auto *title = new QLabel(i18n(QStringLiteral("register_referral_title")), this);
    title->setAlignment(Qt::AlignCenter);
    title->setWordWrap(true);
    QFont titleFont = theme.displayLarge.font();
    titleFont.setWeight(QFont::Medium);
    // Caps the theme's size without raising it: 32 becomes 28, while 24 stays 24.
    titleFont.setPixelSize(std::min(titleFont.pixelSize(), 28));
    title->setFont(titleFont);
    column->addWidget(title);
    column->addSpacing(gap);

    auto *description = new QLabel(i18n(QStringLiteral("register_referral_description")), this);
    description->setAlignment(Qt::AlignCenter);
    description->setWordWrap(true);
    QFont descriptionFont = theme.titleMedium.font();
    descriptionFont.setWeight(QFont::Normal);
    description->setFont(descriptionFont);
    description->setStyleSheet(
        QStringLiteral("color: %1;").arg(palette::css(palette::kTextSlateVeil)));
    column->addWidget(description);
    column->addSpacing(int(SizeConfig::calculateVertical(24)));

    // Filled from the notifier before textChanged is connected, so the starting text does not come
    // back through setCode().
    m_field = new QLineEdit(notifier->code(), this);
    m_field->setObjectName(QStringLiteral("referralCode"));
    m_field->setPlaceholderText(i18n(QStringLiteral("enter_referral_code_holder")));
    // A hint to the on-screen keyboard that does not convert anything; lower-case letters can
    // still be typed and reach the notifier as they are.
    m_field->setInputMethodHints(Qt::ImhPreferUppercase);
    m_field->setFont(theme.titleMedium.font());
    // The vertical padding is 1.2 times the gap with the fraction dropped: a gap of 16 gives 19.2
    // and so 19 pixels. The horizontal padding equals the page's side margin.
    m_field->setStyleSheet(
        QStringLiteral(
            "QLineEdit { border: 1px solid %1; border-radius: 8px; padding: %2px %3px; }")
            .arg(theme.dividerColor.name(QColor::HexArgb))
            .arg(int(gap * 1.2))
            .arg(side));
    column->addWidget(m_field);
    column->addSpacing(gap);

    // No disabled value is given here; refresh() at the end of the constructor sets it from the
    // notifier, so a prefilled code leaves the button enabled.
    m_confirm = new RoundedTovraButton({.title = i18n(QStringLiteral("confirm")),
                                        .onPressed =
                                            [this] {
                                                if (m_notifier)
                                                    m_notifier->verifyReferralCode();
                                            }},
                                       this);
    m_confirm->setObjectName(QStringLiteral("confirm"));
    column->addWidget(m_confirm);
    column->addSpacing(gap);
    // Takes up the spare height at the bottom, which keeps the content at the top of a tall
    // window.
    column->addStretch();

    // The connections use this as context, so Qt drops them with the screen; the null check covers
    // a notifier that was destroyed earlier.
    connect(m_skip, &QPushButton::clicked, this, [this] {
        if (m_notifier)
            m_notifier->skip();
    });
    connect(m_field, &QLineEdit::textChanged, this, [this](const QString &text) {
        if (m_notifier)
            m_notifier->setCode(text);
    });
    connect(notifier, &RegisterReferralChangeNotifier::changed, this,
            &RegisterReferralScreen::refresh);
    focusOnceShown(m_field);
    // Needed once by hand, because the notifier has sent no changed signal to this screen yet. It
    // must come after m_confirm is created, since refresh() dereferences it.
    refresh();
}

// Runs before the base destructor deletes the children, so the notifier is disposed while it still
// exists.
RegisterReferralScreen::~RegisterReferralScreen()
{
    if (m_notifier)
        m_notifier->dispose();
}

void RegisterReferralScreen::refresh()
{
    if (!m_notifier)
        return;
    // Reads the arguments back and replaces only the disabled flag, so the title and handler are
    // kept.
    RoundedTovraButton::Args args = m_confirm->args();
    args.disabled = m_notifier->isConfirmDisabled();
    m_confirm->setArgs(std::move(args));
}

} // namespace tovra::authentication
