/*
 * Holds the typed number and its error flag, and checks the number on submit. The text stays as
 * typed; only the normalised form goes to the callback.
 */
#include "features/ekyc/verify_phone/ui/input_phone_notifier.h"

#include "shared/text/phone_number_helper.h"
#include "shared/text/validator.h"

#include <stdexcept>

namespace tovra::ekyc {

using namespace std::chrono_literals;

InputPhoneNotifier::InputPhoneNotifier(QString initialPhone, QObject *parent)
    : CoreChangeNotifier(parent), m_text(std::move(initialPhone))
{
    // The focus request waits 250 ms, so listeners have time to connect after construction.
    m_focusTimer = clock().singleShot(250ms, [this] { Q_EMIT focusRequested(); });
}

InputPhoneNotifier::~InputPhoneNotifier()
{
    dispose();
}

void InputPhoneNotifier::setText(const QString &text)
{
    m_text = text;
    // Listeners hear of a text change only if an error was showing.
    clearError();
}

void InputPhoneNotifier::clearError()
{
    if (!m_isError)
        return;
    m_isError = false;
    notifyListeners();
}

void InputPhoneNotifier::onSubmit(const std::function<void(const QString &number)> &onValid)
{
    QString number;
    try {
        number = PhoneNumberHelper::formatPhone(m_text);
    } catch (const std::exception &) {
        // Text the phone library cannot parse is simply not a valid number.
        number.clear();
    }
    // An empty result covers both unparsable text and a formatter that returned nothing.
    const bool error = number.isEmpty() || !Validator::isValidPhoneNumberVietNam(number);
    if (error != m_isError) {
        m_isError = error;
        notifyListeners();
    }
    if (error)
        return;
    Q_EMIT unfocusRequested();
    if (onValid)
        onValid(number);
}

void InputPhoneNotifier::dispose()
{
    // Cancelled first so that no focus request fires after disposal.
    m_focusTimer.cancel();
    CoreChangeNotifier::dispose();
}

} // namespace tovra::ekyc
