/*
 * Shows the dialog in which the user agrees to new terms, and signs the contract from it. The
 * constructor fills each dependency the caller left empty with a default from the registries or
 * the app hooks, then builds the card. The agreement row and the confirm button both depend on the
 * agreed flag, which setAgreed() changes and passes on to them. confirm() and
 * openContractPreview() are coroutines that can outlive a step of the dialog's life, so they copy
 * what they need before their first wait. confirm() closes the dialog only after the signing
 * answered.
 */
#include "features/authentication/ui/sign_contact/sign_contact.h"
#include "features/authentication/ui/sign_contact/sign_contact_check_button_title.h"

#include "core/i18n.h"
#include "core/launch.h"
#include "core/registry/container.h"
#include "core/tracking_service.h"
#include "features/account/data/user_info_v2.h"
#include "features/account/domain/signed_in_user.h"
#include "features/authentication/ui/contract_with_tovra/contract_with_tovra.h"
#include "features/authentication/ui/login/login_app_hooks.h"
#include "features/ekyc/domain/contract_preview_helper.h"
#include "features/ekyc/domain/ekyc_use_cases.h"
#include "features/ekyc/ekyc_injector.h"
#include "platform/repositories/user_repository.h"
#include "shared/layout/size_config.h"
#include "widgets/controls/rounded_tovra_button.h"
#include "widgets/navigation/navigation_service_type.h"
#include "widgets/navigation/route_launch.h"
#include "widgets/navigation/run_with_loading.h"
#include "widgets/theme/palette.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QToolButton>
#include <QVBoxLayout>

#include <stdexcept>

namespace tovra::authentication {

namespace {

// Default signing. As this is a coroutine, the exception for a missing registration reaches the
// caller when it awaits the task, not at the call itself.
QCoro::Task<nlohmann::ordered_json> signContactDefaultSign(QString code,
                                                           std::optional<QString> savingNumber)
{
    if (!ekyc::ekycInjector().isRegistered<ekyc::EkycSignContractUseCase>())
        throw std::logic_error("the contract signing is not registered");
    // The shared pointer lives in the coroutine's frame and so keeps the use case alive until its
    // answer has come.
    const std::shared_ptr<ekyc::EkycSignContractUseCase> useCase(
        ekyc::ekycInjector().create<ekyc::EkycSignContractUseCase>());
    const nlohmann::ordered_json answer =
        co_await useCase->call(std::move(code), std::move(savingNumber));
    co_return answer;
}

// Default preview: a savings date selects the savings contract, and no date the general one.
// Failures pass through to the caller.
QCoro::Task<QString> signContactDefaultPreview(std::optional<QString> savingDate)
{
    if (savingDate) {
        const QString address =
            co_await ekyc::ContractPreviewHelper::getContractPreviewSaving(*savingDate);
        co_return address;
    }
    const QString address = co_await ekyc::ContractPreviewHelper::getContractPreview();
    co_return address;
}

// Default refresh of the user. The stored information is replaced only after the answer was read
// and parsed, so a failure on the way leaves the old one in place and passes to the caller.
QCoro::Task<> signContactDefaultUpdateUserInfo()
{
    const std::shared_ptr<UserRepository> repository(locator().create<UserRepository>());
    const nlohmann::ordered_json info = co_await repository->getUserInfo();
    account::signedInUser().setUserInfo(account::UserInfoV2::fromJson(info));
}

QToolButton *signContactIcon(const QString &asset, const QString &name,
                             std::function<void()> action, QWidget *parent)
{
    auto *button = new QToolButton(parent);
    button->setObjectName(name);
    button->setAutoRaise(true);
    button->setCursor(Qt::PointingHandCursor);
    button->setIcon(QIcon(assetsDir() + asset));
    button->setIconSize(QSize(20, 20));
    button->setFixedSize(20, 20);
    // The button is also the context of the connection, so the action is released together with
    // it.
    QObject::connect(button, &QToolButton::clicked, button, [action = std::move(action)] {
        if (action)
            action();
    });
    return button;
}

/// The white rounded card the dialog's content sits on.
class SignContactCard final : public QWidget
{
public:
    using QWidget::QWidget;

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        painter.setPen(Qt::NoPen);
        painter.setBrush(Qt::white);
        painter.drawRoundedRect(rect(), 12, 12);
    }
};

} // namespace

SignContact::SignContact(QWidget *parent) : SignContact(Dependencies{}, parent) {}

SignContact::SignContact(Dependencies dependencies, QWidget *parent)
    : QWidget(parent), m_deps(std::move(dependencies))
{
    setObjectName(QStringLiteral("SignContact"));
    // Navigation is settled first because the default openContract below captures this pointer; a
    // caller's own navigation therefore serves that default too.
    if (!m_deps.navigation)
        m_deps.navigation = &locator().get<NavigationServiceType>();
    if (!m_deps.signContract)
        m_deps.signContract = signContactDefaultSign;
    if (!m_deps.contractPreview)
        m_deps.contractPreview = signContactDefaultPreview;
    if (!m_deps.updateUserInfo)
        m_deps.updateUserInfo = signContactDefaultUpdateUserInfo;
    // The hook is looked up on every call, not once here, so one that is set later still counts.
    // Without a hook there is no savings date.
    if (!m_deps.savingCreatedAt) {
        m_deps.savingCreatedAt = []() -> std::optional<QString> {
            const auto &hooks = loginAppHooks();
            return hooks.savingProfileCreatedAt ? hooks.savingProfileCreatedAt() : std::nullopt;
        };
    }
    if (!m_deps.openContract) {
        NavigationServiceType *navigation = m_deps.navigation;
        // Captures the navigation pointer rather than `this`, so neither opening nor closing the
        // viewer needs the dialog to be alive.
        m_deps.openContract = [navigation](const QString &address) {
            launchRoute(nullptr, navigation->pushPage(new ContractWithTovra(
                                     address, [navigation] { navigation->pop(); })));
        };
    }

    const int side = int(SizeConfig::horizontalPadding());
    const int vertical = int(SizeConfig::verticalPadding());
    auto *outer = new QVBoxLayout(this);
    outer->setContentsMargins(side, vertical, side, vertical);
    outer->addStretch(1);
    auto *card = new SignContactCard(this);
    outer->addWidget(card);
    outer->addStretch(1);

    auto *column = new QVBoxLayout(card);
    column->setContentsMargins(side, vertical, side, vertical);
    column->setSpacing(10);

    auto *picture = new QLabel(card);
    // The picture scales with the screen: a width of 390 gives int(66.1) = 66 pixels for each
    // side.
    const int pictureWidth = int(SizeConfig::screenWidth() / 5.9);
    picture->setPixmap(QIcon(assetsDir() + QStringLiteral("/login/contact.svg"))
                           .pixmap(pictureWidth, pictureWidth));
    picture->setAlignment(Qt::AlignCenter);
    column->addWidget(picture);

    auto *title = new QLabel(i18n(QStringLiteral("sign_contact_title")).toUpper(), card);
    title->setObjectName(QStringLiteral("signContactTitle"));
    title->setAlignment(Qt::AlignCenter);
    QFont titleFont = title->font();
    titleFont.setPixelSize(14);
    titleFont.setBold(true);
    title->setFont(titleFont);
    column->addWidget(title);

    auto *text = new QLabel(i18n(QStringLiteral("sign_contact_text")), card);
    text->setObjectName(QStringLiteral("signContactText"));
    text->setWordWrap(true);
    QFont textFont = text->font();
    textFont.setPixelSize(12);
    textFont.setWeight(QFont::Normal);
    text->setFont(textFont);
    column->addWidget(text);
    // The layout already puts 10 between two widgets, so that much is taken off. With a vertical
    // padding of 16 this adds int(8 + 5) - 10 = 3, and the gap becomes 13.
    column->addSpacing(int(SizeConfig::verticalPadding() / 2 + 5) - 10);

    // The row doesn't flip its own tick. It reports the wanted value, and setAgreed() writes it
    // back into the row.
    m_check = new SignContactCheckButtonTitle(
        m_isAgreed, [this](bool value) { setAgreed(value); },
        [this] { launch(this, openContractPreview()); }, card);
    column->addWidget(m_check);

    QFont buttonFont;
    buttonFont.setPixelSize(16);
    buttonFont.setBold(true);
    // The azure fill matches m_isAgreed, which starts as true; setAgreed() keeps the two in step
    // afterwards.
    m_confirm = new RoundedTovraButton({.title = i18n(QStringLiteral("confirm")),
                                        .onPressed = [this] { launch(this, confirm()); },
                                        .fillColor = QColor(palette::kAzure),
                                        .textStyle = buttonFont,
                                        .textColor = QColor(Qt::white)},
                                       card);
    m_confirm->setObjectName(QStringLiteral("signContactConfirm"));
    m_confirm->setFixedHeight(48);
    column->addWidget(m_confirm);

    auto *icons = new QHBoxLayout();
    icons->addStretch(1);
    icons->setSpacing(30);
    // Wraps a member of the hooks as a click action. Only the pointer to member is captured and
    // the hook is read at the click, so the current one is called, and an empty one does nothing.
    const auto hook = [](std::function<void()> LoginAppHooks::*member) {
        return [member] {
            const auto &action = loginAppHooks().*member;
            if (action)
                action();
        };
    };
    icons->addWidget(signContactIcon(QStringLiteral("/icons/facebook_logo.svg"),
                                     QStringLiteral("signContactFacebook"),
                                     hook(&LoginAppHooks::openFacebook), card));
    icons->addWidget(signContactIcon(QStringLiteral("/icons/google_logo.svg"),
                                     QStringLiteral("signContactMail"),
                                     hook(&LoginAppHooks::sendSupportEmail), card));
    icons->addWidget(signContactIcon(QStringLiteral("/icons/phone_number_logo.svg"),
                                     QStringLiteral("signContactPhone"),
                                     hook(&LoginAppHooks::callHotline), card));
    icons->addStretch(1);
    column->addLayout(icons);
}

// The one place that changes the flag after construction; it updates the row and the button with
// it. Without agreement the button merely turns grey and can still be pressed: confirm() is what
// refuses to sign.
void SignContact::setAgreed(bool agreed)
{
    m_isAgreed = agreed;
    m_check->setValue(agreed);
    RoundedTovraButton::Args args = m_confirm->args();
    args.fillColor = agreed ? QColor(palette::kAzure) : QColor(palette::kBorderCool);
    m_confirm->setArgs(std::move(args));
}

// Asked anew each time, not cached, so the contract code and the preview follow the savings
// profile of the moment.
std::optional<QString> SignContact::savingDate() const
{
    return m_deps.savingCreatedAt ? m_deps.savingCreatedAt() : std::nullopt;
}

QString SignContact::genContractCode() const
{
    return savingDate() ? QStringLiteral("contract_code_final_saving")
                        : QStringLiteral("contract_code_final");
}

// Starts a preview on the side, signs under the loading display, and on success closes the dialog,
// starts the user refresh and shows a message. A press without agreement, or during a running
// signing, returns at once.
QCoro::Task<> SignContact::confirm()
{
    if (!m_isAgreed || m_signing)
        co_return;
    // Set before the first wait, so a second press can't start another signing. It is cleared
    // after the answer, on success and on failure alike, which makes a retry possible.
    m_signing = true;
    const QPointer<SignContact> self(this);
    // Navigation and the functions are taken out of m_deps before any wait, since the widget and
    // its members may be gone when the coroutine resumes.
    NavigationServiceType &nav = *m_deps.navigation;
    const std::optional<QString> saving = savingDate();
    const QString code = genContractCode();
    const auto preview = m_deps.contractPreview;
    const auto sign = m_deps.signContract;
    const auto updateUserInfo = m_deps.updateUserInfo;

    // The preview document is generated on the side; its address is not needed here.
    launch(nullptr, [](auto preview, std::optional<QString> saving) -> QCoro::Task<> {
        // Caught here, so a failed preview is recorded and has no effect on the signing.
        try {
            (void)co_await preview(std::move(saving));
        } catch (...) {
            TrackingService::shared().recordError(std::current_exception());
        }
    }(preview, saving));

    // The call is made outside the await: GCC 12 destroys captures of a temporary twice there.
    auto signing = runWithLoadingValue(nav, [sign, code, saving] { return sign(code, saving); });
    const auto answer = co_await std::move(signing);
    if (self)
        self->m_signing = false;
    // On failure the dialog stays: the user can try again, and the error says why it failed.
    if (!answer)
        co_return;
    // Without the dialog there is nothing of its own to close, and a pop could take away some
    // other route. The steps below run either way, since the contract is signed.
    if (self)
        nav.pop(true);
    // The lambda captures nothing and takes the function as a parameter. Parameters are copied
    // into the coroutine's frame, while captures would die with the temporary lambda at its first
    // suspension.
    launch(nullptr, [](auto update) -> QCoro::Task<> {
        try {
            co_await update();
        } catch (...) {
            TrackingService::shared().recordError(std::current_exception());
        }
    }(updateUserInfo));
    // Doesn't wait for the refresh above; if that fails, the error is recorded and the message
    // stays.
    nav.showSnackBar(i18n(QStringLiteral("sign_contact_review_later")), QColor(palette::kSuccess),
                     std::chrono::seconds(2));
}

// Fetches the address under the loading display, then opens the viewer. Nothing after the wait
// reads the widget.
QCoro::Task<> SignContact::openContractPreview()
{
    const QPointer<SignContact> self(this);
    NavigationServiceType &nav = *m_deps.navigation;
    const auto preview = m_deps.contractPreview;
    const auto open = m_deps.openContract;
    const std::optional<QString> saving = savingDate();
    auto previewing = runWithLoadingValue(nav, [preview, saving] { return preview(saving); });
    const std::optional<QString> address = co_await std::move(previewing);
    // An empty result means that no address was obtained, so no viewer is opened.
    if (address)
        open(*address);
}

} // namespace tovra::authentication
