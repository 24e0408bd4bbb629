/*
 * Holds the state of the profile update form and runs its asynchronous steps. Picking a province
 * leads on to the district, then the ward, then the street field, and each new choice clears the
 * levels below it. Sending runs through the form check, a confirmation dialog and the e-mail code
 * before the request goes out. The coroutines that touch the form after a wait hold a QPointer to
 * the notifier, because the screen can close while a picker or dialog is open.
 */
#include "features/update_account/ui/update_account_change_notifier.h"

#include "core/i18n.h"
#include "core/launch.h"
#include "core/notification_center.h"
#include "features/update_account/domain/update_account_use_case.h"
#include "features/update_account/navigation/update_account_navigator.h"
#include "shared/text/validator.h"
#include "widgets/dialogs/image_modal_dialog.h"
#include "widgets/navigation/navigation_service_type.h"
#include "widgets/navigation/run_with_loading.h"

#include <QPointer>

namespace tovra::update_account {

// Returns at the first failure, so one message is shown at a time: a form with no ward and an
// empty phone gives "Ward invalid". The card pictures are not checked and may be empty. The texts
// are tested untrimmed, so an address of a single space passes.
std::optional<QString> updateAccountRefusal(const UpdateAccountForm &form)
{
    if (!form.province)
        return QStringLiteral("Province invalid");
    if (!form.district)
        return QStringLiteral("District invalid");
    if (!form.ward)
        return QStringLiteral("Ward invalid");
    if (form.addressContact.isEmpty())
        return QStringLiteral("Address contact invalid");
    if (form.email.isEmpty() || !Validator::isValidEmail(form.email))
        return QStringLiteral("Email invalid");
    if (form.fullName.isEmpty())
        return QStringLiteral("Fullname invalid");
    if (form.phone.isEmpty() || !Validator::isValidPhoneNumberVietNam(form.phone))
        return QStringLiteral("Phone invalid");
    return std::nullopt;
}

// The record prefills the contact details and places, but not the card pictures: those start empty
// and stay so in the request unless the document page announces new ones.
UpdateAccountChangeNotifier::UpdateAccountChangeNotifier(UpdateAccountNavigator &navigator,
                                                         UpdateAccountUseCase &useCase,
                                                         NavigationServiceType &navigation,
                                                         account::UserBackend record,
                                                         QObject *parent)
    : CoreChangeNotifier(parent)
    , m_navigator(navigator)
    , m_useCase(useCase)
    , m_navigation(navigation)
    , m_form{.phone = record.phone,
             .email = record.email,
             .fullName = record.fullName,
             .addressContact = record.addressContact,
             .province = record.province,
             .district = record.district,
             .ward = record.ward}
{
    // The document page announces new card pictures; they are the only way these change.
    NotificationCenter::subscribe(
        QStringLiteral("didUpdateFrontImage"), this,
        [this](const QVariant &value) { m_form.frontImage = value.toString(); });
    NotificationCenter::subscribe(
        QStringLiteral("didUpdateBackImage"), this,
        [this](const QVariant &value) { m_form.backImage = value.toString(); });
}

UpdateAccountChangeNotifier::~UpdateAccountChangeNotifier()
{
    unsubscribe();
}

// The subscribed callbacks capture a raw this, so they must be gone before the object is. Both
// dispose() and the destructor call this, which covers an owner that deletes the notifier without
// disposing it.
void UpdateAccountChangeNotifier::unsubscribe()
{
    NotificationCenter::unsubscribe(QStringLiteral("didUpdateFrontImage"), this);
    NotificationCenter::unsubscribe(QStringLiteral("didUpdateBackImage"), this);
}

void UpdateAccountChangeNotifier::dispose()
{
    unsubscribe();
    CoreChangeNotifier::dispose();
}

QCoro::Task<> UpdateAccountChangeNotifier::openSelectProvince()
{
    const QPointer<UpdateAccountChangeNotifier> self(this);
    auto picking =
        updateAccountHooks().pickLocation(LocationLevel::province, m_form.province, std::nullopt);
    const std::optional<account::Location> chosen = co_await std::move(picking);
    // The QPointer is tested first: if the notifier was deleted during the wait, no member may be
    // touched. A picker closed without a choice leaves the form as it was.
    if (!self || !chosen)
        co_return;
    m_form.province = chosen;
    // District and ward belong to the old province, so they go even when the same province is
    // picked again. If the district picker is then closed, the form holds a province alone and
    // updateAccountRefusal() answers "District invalid".
    m_form.district.reset();
    m_form.ward.reset();
    notifyListeners();
    // Listeners have already been told, so the new province shows while the next picker is open.
    co_await openSelectDistrict();
}

QCoro::Task<> UpdateAccountChangeNotifier::openSelectDistrict()
{
    // The picker needs the province's id as parent, so without a province there is nothing to
    // list.
    if (!m_form.province)
        co_return;
    const QPointer<UpdateAccountChangeNotifier> self(this);
    auto picking = updateAccountHooks().pickLocation(LocationLevel::district, m_form.district,
                                                     m_form.province->id);
    const std::optional<account::Location> chosen = co_await std::move(picking);
    if (!self || !chosen)
        co_return;
    m_form.district = chosen;
    // A ward is valid only within its district; the province above stays.
    m_form.ward.reset();
    notifyListeners();
    co_await openSelectWard();
}

QCoro::Task<> UpdateAccountChangeNotifier::openSelectWard()
{
    // Same guard one level down: the district's id is the parent of the wards.
    if (!m_form.district)
        co_return;
    const QPointer<UpdateAccountChangeNotifier> self(this);
    auto picking =
        updateAccountHooks().pickLocation(LocationLevel::ward, m_form.ward, m_form.district->id);
    const std::optional<account::Location> chosen = co_await std::move(picking);
    if (!self || !chosen)
        co_return;
    m_form.ward = chosen;
    notifyListeners();
    // Optional callback, set by the screen; the cascade also works without it.
    if (focusStreet)
        focusStreet();
}

QCoro::Task<> UpdateAccountChangeNotifier::updateAccount()
{
    if (const std::optional<QString> refusal = updateAccountRefusal(m_form)) {
        m_navigation.showMessageDialog(i18n(*refusal));
        co_return;
    }
    // A snapshot taken before the first wait. Later edits to the form do not reach the request, so
    // the e-mail that gets verified is the one that is sent. The places can be dereferenced
    // because the check above refuses a form that lacks one.
    const UpdateAccountParams params{.fullName = m_form.fullName,
                                     .phone = m_form.phone,
                                     .email = m_form.email,
                                     .addressContact = m_form.addressContact,
                                     .province = *m_form.province,
                                     .district = *m_form.district,
                                     .ward = *m_form.ward,
                                     .frontImage = m_form.frontImage,
                                     .backImage = m_form.backImage};
    const QPointer<UpdateAccountChangeNotifier> self(this);
    auto *dialog = new ImageModalDialog(
        {.svgPath = assetsDir() + QStringLiteral("/images/account/update_account.svg"),
         .title = i18n(QStringLiteral("Confirm update account")),
         .description = i18n(QStringLiteral("Confirm update account description")),
         .confirmTitle = i18n(QStringLiteral("Send request")),
         .cancelTitle = i18n(QStringLiteral("cancel"))});
    dialog->setObjectName(QStringLiteral("updateAccountConfirm"));
    // Nothing has been sent yet: declining here leaves the form untouched.
    auto asking = m_navigation.showDialogPage(dialog);
    const bool confirmed = co_await std::move(asking);
    if (!self || !confirmed)
        co_return;
    // The code goes to the e-mail typed in the form, which the request carries.
    m_navigator.toVerifyOTP(params.email, [self, params](QString) {
        if (self)
            launch(self, self->sendRequestUpdateAccount(params));
    });
}

QCoro::Task<> UpdateAccountChangeNotifier::sendRequestUpdateAccount(UpdateAccountParams params)
{
    const QPointer<UpdateAccountChangeNotifier> self(this);
    // Taken before the wait so that the steps after it use the navigation service without reading
    // a member of this object.
    NavigationServiceType &navigation = m_navigation;
    // The lambda is mutable because it moves the captured parameters out, which a const capture
    // would turn into a copy. It can therefore send them once.
    auto sending = runWithLoading(navigation, [this, params = std::move(params)]() mutable {
        return m_useCase.call(std::move(params));
    });
    const bool sent = co_await std::move(sending);
    // A failed send ends here: no success dialog, no announcement, and the page stays open with
    // its values for another try.
    if (!sent)
        co_return;
    auto *dialog = new ImageModalDialog(
        {.svgPath = assetsDir() + QStringLiteral("/images/account/update_account_success.svg"),
         .title = i18n(QStringLiteral("Send request success")),
         .description = i18n(QStringLiteral("Send request success description")),
         .confirmTitle = i18n(QStringLiteral("ok"))});
    dialog->setObjectName(QStringLiteral("updateAccountSuccess"));
    auto showing = navigation.showDialogPage(dialog);
    // A tap outside closes it without the message, and the form stays.
    const bool confirmed = co_await std::move(showing);
    if (!confirmed)
        co_return;
    // Announced before the page is popped, and only after the success dialog was confirmed.
    NotificationCenter::post(QStringLiteral("didUpdateProfile"));
    navigation.pop();
}

} // namespace tovra::update_account
