#pragma once

#include <QWidget>

#include <functional>
#include <memory>

class QLabel;

namespace tovra {
class NavigationServiceType;
class TapArea;
} // namespace tovra

namespace tovra::community {

class CmCreateProfileViewModel;

/// The join-community sheet: what the community offers, the agreement to its standards and
/// the join button. After a successful join it closes and runs `onDone`.
class CmCreateProfileDialog final : public QWidget
{
    Q_OBJECT

public:
    CmCreateProfileDialog(std::unique_ptr<CmCreateProfileViewModel> viewModel,
                          NavigationServiceType &navigation, std::function<void()> onDone,
                          QWidget *parent = nullptr);

    [[nodiscard]] CmCreateProfileViewModel &viewModel() const { return *m_viewModel; }
    [[nodiscard]] TapArea *checkBox() const { return m_check; }
    [[nodiscard]] TapArea *joinButton() const { return m_join; }
    [[nodiscard]] TapArea *closeButton() const { return m_close; }
    [[nodiscard]] QLabel *agreement() const { return m_agreement; }

private:
    void renderAgreement();

    CmCreateProfileViewModel *m_viewModel;
    NavigationServiceType &m_navigation;
    std::function<void()> m_onDone;
    TapArea *m_check = nullptr;
    QWidget *m_tick = nullptr;
    TapArea *m_join = nullptr;
    TapArea *m_close = nullptr;
    QLabel *m_agreement = nullptr;
    bool m_done = false;
};

} // namespace tovra::community
