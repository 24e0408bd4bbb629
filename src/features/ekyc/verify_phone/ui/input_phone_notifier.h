#pragma once

#include "core/bases/core_change_notifier.h"
#include "core/clock.h"

#include <QString>

#include <functional>

namespace tovra::ekyc {

/// State of the number page. The number is only checked here; it reaches the identity record
/// once the SMS code has been verified.
class InputPhoneNotifier final : public CoreChangeNotifier
{
    Q_OBJECT

public:
    explicit InputPhoneNotifier(QString initialPhone, QObject *parent = nullptr);
    ~InputPhoneNotifier() override;

    [[nodiscard]] const QString &text() const { return m_text; }
    /// Typing clears the error.
    void setText(const QString &text);
    [[nodiscard]] bool isError() const { return m_isError; }
    void clearError();

    /// Normalises the number to "+84…", checks it and hands it to `onValid`.
    void onSubmit(const std::function<void(const QString &number)> &onValid);

    void dispose() override;

Q_SIGNALS:
    void focusRequested();
    void unfocusRequested();

private:
    QString m_text;
    bool m_isError = false;
    TimerHandle m_focusTimer;
};

} // namespace tovra::ekyc
