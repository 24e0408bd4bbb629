#pragma once

#include <QWidget>

#include <functional>

namespace tovra {
class RoundedTextFormField;
class RoundedTovraButton;
} // namespace tovra

namespace tovra::authentication {

/// The bottom sheet that takes a new e-mail address for the account.
class RegisterChangeEmail final : public QWidget
{
    Q_OBJECT

public:
    explicit RegisterChangeEmail(std::function<void(QString)> onConfirm, QWidget *parent = nullptr);

    [[nodiscard]] RoundedTextFormField *field() const { return m_field; }
    [[nodiscard]] RoundedTovraButton *confirmButton() const { return m_confirm; }
    [[nodiscard]] const QString &email() const { return m_email; }

private:
    void refresh();

    std::function<void(QString)> m_onConfirm;
    QString m_email;
    RoundedTextFormField *m_field = nullptr;
    RoundedTovraButton *m_confirm = nullptr;
};

} // namespace tovra::authentication
