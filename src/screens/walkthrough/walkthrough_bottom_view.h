/*
 * Declares the lower part of the walkthrough, which takes its callbacks once and its page at any
 * time.
 */
#pragma once

#include <QWidget>

#include <functional>

namespace tovra {
// A forward declaration is enough, as only pointers are held here.
class RoundedTovraButton;
}

namespace tovra::screens {

class WalkthroughDots;

/// The page dots and the register and log-in buttons.
class WalkthroughBottomView final : public QWidget
{
    Q_OBJECT

public:
    WalkthroughBottomView(int currentPage, std::function<void()> onLogin,
                          std::function<void()> onRegister, QWidget *parent = nullptr);

    void setCurrentPage(int page);
    [[nodiscard]] WalkthroughDots *dots() const { return m_dots; }
    [[nodiscard]] RoundedTovraButton *registerButton() const { return m_register; }
    [[nodiscard]] RoundedTovraButton *loginButton() const { return m_login; }

private:
    // All three are children of this view and are deleted with it, so pointers from the accessors
    // must not outlive it.
    WalkthroughDots *m_dots;
    RoundedTovraButton *m_register;
    RoundedTovraButton *m_login;
};

} // namespace tovra::screens
