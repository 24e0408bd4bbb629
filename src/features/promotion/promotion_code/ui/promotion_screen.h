#pragma once

#include <QWidget>

#include <functional>
#include <memory>

class QLineEdit;

namespace tovra {
class RoundedTovraButton;
}

namespace tovra::promotion {

class PromotionChangeNotifier;

/// "/promotion": the code field and its confirm button. Owns its state holder.
class PromotionScreen final : public QWidget
{
    Q_OBJECT

public:
    PromotionScreen(std::unique_ptr<PromotionChangeNotifier> notifier, std::function<void()> onBack,
                    QWidget *parent = nullptr);
    ~PromotionScreen() override;

    [[nodiscard]] PromotionChangeNotifier &notifier() { return *m_notifier; }
    [[nodiscard]] QLineEdit *codeField() const { return m_code; }
    [[nodiscard]] RoundedTovraButton *confirmButton() const { return m_confirm; }

    /// The wait before the field takes the focus.
    static constexpr int kFocusDelayMs = 200;

private:
    void render();
    void renderSending();

    std::unique_ptr<PromotionChangeNotifier> m_notifier;
    QLineEdit *m_code = nullptr;
    RoundedTovraButton *m_confirm = nullptr;
};

} // namespace tovra::promotion
