/*
 * Declares the screen that joins the two phone pages under one app bar and progress line. The
 * notifier decides the page, refresh() brings the widgets in line with it, and showPage() switches
 * when the page differs from m_shownPage. The number page lives as long as the screen, the code
 * page only for one visit.
 */
#pragma once

#include <QPointer>
#include <QWidget>

#include <functional>
#include <memory>

class QLabel;
class QPushButton;
class QPropertyAnimation;
class QHBoxLayout;

namespace tovra {
class AppBarBackButton;
class NavigationServiceType;
class PhoneVerification;
} // namespace tovra

namespace tovra::ekyc {

class EkycCurrentUserBackendUseCase;
class EkycUpdateUserBackendUseCase;
class InputPhoneView;
class VerifyPhoneCodeView;
class VerifyPhoneNavigator;
class VerifyPhoneNotifier;

/// The route "/ekyc/verify_phone": the number page, then the SMS code page; closes with the
/// completion action of its opener.
class VerifyPhoneScreen final : public QWidget
{
    Q_OBJECT

public:
    // The references are kept as they are, so their objects must outlive the screen; the two use
    // cases are shared.
    struct Deps
    {
        VerifyPhoneNavigator &navigator;
        NavigationServiceType &navigation;
        PhoneVerification &phone;
        std::shared_ptr<EkycCurrentUserBackendUseCase> currentUserBackend;
        std::shared_ptr<EkycUpdateUserBackendUseCase> updateUserBackend;
    };

    VerifyPhoneScreen(Deps deps, std::function<void()> completion, QWidget *parent = nullptr);
    ~VerifyPhoneScreen() override;

    [[nodiscard]] VerifyPhoneNotifier *notifier() const { return m_notifier; }
    [[nodiscard]] QLabel *titleLabel() const { return m_title; }
    [[nodiscard]] AppBarBackButton *backButton() const { return m_back; }
    [[nodiscard]] QPushButton *exitButton() const { return m_exit; }
    [[nodiscard]] InputPhoneView *inputView() const { return m_inputView; }
    /// None while the first page is shown.
    [[nodiscard]] VerifyPhoneCodeView *codeView() const;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void refresh();
    void showPage(int page);
    void layoutPages();

    Deps m_deps;
    VerifyPhoneNotifier *m_notifier = nullptr;
    AppBarBackButton *m_back = nullptr;
    QLabel *m_title = nullptr;
    QPushButton *m_exit = nullptr;
    QHBoxLayout *m_progress = nullptr;
    QWidget *m_progressEmpty = nullptr;
    QWidget *m_viewport = nullptr;
    // Holds both pages next to each other and is moved inside m_viewport, which clips it to one
    // page.
    QWidget *m_strip = nullptr;
    InputPhoneView *m_inputView = nullptr;
    // The view is deleted with deleteLater(), and this pointer clears itself when that happens.
    QPointer<VerifyPhoneCodeView> m_codeView;
    QPropertyAnimation *m_slide = nullptr;
    // The page last given to showPage(); it trails the notifier's page until refresh() has
    // compared the two.
    int m_shownPage = 0;
};

} // namespace tovra::ekyc
