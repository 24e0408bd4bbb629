#pragma once

#include <QWidget>

#include <memory>

class QVBoxLayout;

namespace tovra {
class RefreshController;
class ScrollPage;
class SmartRefresher;
} // namespace tovra

namespace tovra::mox {

class MoxConfig;
class MoxDepositNotifier;
class MoxWideButton;

/// The register card: the money that can be moved, the shortfall, the stepped amount, the terms
/// and "Chuyển tiền và Đăng ký tham gia". Owns its notifier.
class MoxRegisterAndDeposit final : public QWidget
{
    Q_OBJECT

public:
    explicit MoxRegisterAndDeposit(std::unique_ptr<MoxDepositNotifier> notifier,
                                   QWidget *parent = nullptr);
    ~MoxRegisterAndDeposit() override;

    [[nodiscard]] MoxDepositNotifier &notifier() const { return *m_notifier; }
    [[nodiscard]] bool accepted() const { return m_accepted; }
    void moxOnChange(bool accepted);
    void onRefreshBalance();
    [[nodiscard]] MoxWideButton *button() const { return m_button; }

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    void render();

    std::unique_ptr<MoxDepositNotifier> m_notifier;
    bool m_accepted = false;
    QVBoxLayout *m_column = nullptr;
    QWidget *m_content = nullptr;
    MoxWideButton *m_button = nullptr;
};

/// "/mox_register": the two conditions of taking part and the register card.
class MoxRegisterScreen final : public QWidget
{
    Q_OBJECT

public:
    MoxRegisterScreen(const MoxConfig &config, std::unique_ptr<MoxDepositNotifier> notifier,
                      QWidget *parent = nullptr);

    [[nodiscard]] MoxRegisterAndDeposit *card() const { return m_card; }

private:
    ScrollPage *m_scroll = nullptr;
    RefreshController *m_refresh = nullptr;
    SmartRefresher *m_refresher = nullptr;
    MoxRegisterAndDeposit *m_card = nullptr;
};

} // namespace tovra::mox
