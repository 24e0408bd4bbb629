#pragma once

#include <QWidget>

class QLabel;
class QLineEdit;
class QToolButton;

namespace tovra::ekyc {

class EditReferralCodeChangeNotifier;

/// Keeps only the characters a referral code allows; letters keep their case.
[[nodiscard]] QString filterReferralCode(const QString &text);

/// The page on which the user changes their own referral code, once.
class UpdateReferralCodeScreen final : public QWidget
{
    Q_OBJECT

public:
    static constexpr int kFocusDelayMs = 500;

    /// Takes `model`, disposed with the page.
    UpdateReferralCodeScreen(EditReferralCodeChangeNotifier *model, std::function<void()> onBack,
                             QWidget *parent = nullptr);
    ~UpdateReferralCodeScreen() override;

    [[nodiscard]] EditReferralCodeChangeNotifier &model() const { return *m_model; }
    [[nodiscard]] QLineEdit *field() const { return m_field; }
    [[nodiscard]] QLabel *counter() const { return m_counter; }
    [[nodiscard]] QLabel *error() const { return m_error; }
    [[nodiscard]] QToolButton *clearButton() const { return m_clear; }
    /// Sends the code as the Save button does.
    void save();

private:
    void render();

    EditReferralCodeChangeNotifier *m_model;
    QLineEdit *m_field = nullptr;
    QLabel *m_counter = nullptr;
    QLabel *m_error = nullptr;
    QToolButton *m_clear = nullptr;
};

} // namespace tovra::ekyc
