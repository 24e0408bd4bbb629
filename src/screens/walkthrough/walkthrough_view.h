#pragma once

#include <QWidget>

#include <functional>

namespace tovra {
class PageController;
}

namespace tovra::screens {

class WalkthroughBottomView;
class WalkthroughTopView;

/// The first page of a user who never signed in here: three introduction pages, then
/// registration or log-in.
class WalkthroughView final : public QWidget
{
    Q_OBJECT

public:
    /// Opens registration and the log-in page.
    struct Actions
    {
        std::function<void()> toRegister;
        std::function<void()> toLogin;
    };

    static constexpr char kFirstWidgetLoaded[] = "did_finish_load_first_widget";

    explicit WalkthroughView(Actions actions, QWidget *parent = nullptr);
    ~WalkthroughView() override;

    [[nodiscard]] int currentPage() const { return m_currentPage; }
    [[nodiscard]] PageController &pageController() const { return *m_controller; }
    [[nodiscard]] WalkthroughTopView *topView() const { return m_top; }
    [[nodiscard]] WalkthroughBottomView *bottomView() const { return m_bottom; }

protected:
    void paintEvent(QPaintEvent *event) override;
    void showEvent(QShowEvent *event) override;

private:
    void onPageChanged(int page);

    Actions m_actions;
    PageController *m_controller;
    WalkthroughTopView *m_top = nullptr;
    WalkthroughBottomView *m_bottom = nullptr;
    int m_currentPage = 0;
    bool m_firstFrameSeen = false;
};

} // namespace tovra::screens
