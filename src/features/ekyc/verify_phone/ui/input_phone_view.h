#pragma once

#include <QPointer>
#include <QWidget>

#include <functional>

class QLabel;
class QLineEdit;

namespace tovra {
class RoundedTovraButton;
}

namespace tovra::ekyc {

class InputPhoneNotifier;

/// First page: the mobile number. Owns and disposes its state holder.
class InputPhoneView final : public QWidget
{
    Q_OBJECT

public:
    InputPhoneView(InputPhoneNotifier *notifier, std::function<void(const QString &number)> onValid,
                   QWidget *parent = nullptr);
    ~InputPhoneView() override;

    [[nodiscard]] InputPhoneNotifier *notifier() const { return m_notifier; }
    [[nodiscard]] QLineEdit *phoneField() const { return m_field; }
    [[nodiscard]] QLabel *errorLabel() const { return m_error; }
    [[nodiscard]] RoundedTovraButton *continueButton() const { return m_continue; }
    /// Records the page view; called each time the page is shown.
    void onShown();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;

private:
    void refresh();

    QPointer<InputPhoneNotifier> m_notifier;
    std::function<void(const QString &)> m_onValid;
    QLineEdit *m_field = nullptr;
    QLabel *m_error = nullptr;
    RoundedTovraButton *m_continue = nullptr;
};

} // namespace tovra::ekyc
