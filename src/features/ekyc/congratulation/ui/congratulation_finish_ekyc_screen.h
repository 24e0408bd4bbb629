#pragma once

#include <QPointer>
#include <QWidget>

class QLabel;

namespace tovra {
class PlatformLoadingIndicator;
class RoundedTovraButton;
} // namespace tovra

namespace tovra::ekyc {

class CongratulationFinishEkycNotifier;
class EkycConfettiView;

/// The route "/ekyc/congratulation_finish": confetti, the trading gift and the way to VN30.
/// Owns and disposes its state holder.
class CongratulationFinishEkycScreen final : public QWidget
{
    Q_OBJECT

public:
    explicit CongratulationFinishEkycScreen(CongratulationFinishEkycNotifier *notifier,
                                            QWidget *parent = nullptr);
    ~CongratulationFinishEkycScreen() override;

    [[nodiscard]] CongratulationFinishEkycNotifier *notifier() const { return m_notifier; }
    [[nodiscard]] QWidget *content() const { return m_content; }
    [[nodiscard]] PlatformLoadingIndicator *loadingIndicator() const { return m_loading; }
    [[nodiscard]] RoundedTovraButton *continueButton() const { return m_continue; }
    [[nodiscard]] EkycConfettiView *confetti() const { return m_confetti; }

    /// The desktop's ways back (Alt+Left, Esc, the mouse's back button) lead to the main tab
    /// bar: the screen is the only route and a window always has a way out.
    Q_INVOKABLE void wayBack();

protected:
    void resizeEvent(QResizeEvent *event) override;

private:
    void refresh();

    QPointer<CongratulationFinishEkycNotifier> m_notifier;
    PlatformLoadingIndicator *m_loading = nullptr;
    QWidget *m_content = nullptr;
    EkycConfettiView *m_confetti = nullptr;
    RoundedTovraButton *m_continue = nullptr;
};

} // namespace tovra::ekyc
