#pragma once

#include <QWidget>

#include <functional>

namespace tovra {
class AppBarBackButton;
class NavigationServiceType;
} // namespace tovra

namespace tovra::quiz {

/// The quiz pages' header: back arrow, title (two lines at most) and a cross back to the first
/// page. The arrow runs the given action, or closes the page without one.
class QuizHeader final : public QWidget
{
    Q_OBJECT

public:
    QuizHeader(const QString &title, NavigationServiceType &navigation,
               std::function<void()> onBack = {}, QWidget *parent = nullptr);

    [[nodiscard]] AppBarBackButton *backButton() const { return m_back; }
    [[nodiscard]] AppBarBackButton *closeButton() const { return m_close; }

private:
    AppBarBackButton *m_back = nullptr;
    AppBarBackButton *m_close = nullptr;
};

} // namespace tovra::quiz
