#pragma once

#include "widgets/theme/theme_model.h"

#include <QAbstractButton>
#include <QWidget>

#include <functional>
#include <optional>

class QHBoxLayout;
class QLabel;

namespace tovra {

/// The back arrow of an app bar: a real button, so it takes the keyboard focus and answers
/// Space and Enter like any other.
class AppBarBackButton final : public QAbstractButton
{
    Q_OBJECT

public:
    AppBarBackButton(QColor color, QWidget *parent = nullptr);

    [[nodiscard]] const QColor &color() const { return m_color; }
    [[nodiscard]] QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;

private:
    QColor m_color;
};

/// The bar at the top of a page: an optional back button at the left, the title centred over the
/// whole width, and trailing actions at the right edge. The inverted variant draws in the
/// scaffold background colour for pages laid over a dark gradient.
class TovraAppBar : public QWidget
{
    Q_OBJECT

public:
    struct Args
    {
        QString title;
        /// No back button when empty.
        std::function<void()> onBack;
        bool inverted = false;
        /// The theme's app-bar title style (or its inverted form) when not given.
        std::optional<TextStyle> titleStyle;
        /// A thin line in the divider colour under the bar.
        bool divider = false;
        /// Transparent when not given (the page's own background shows).
        std::optional<QColor> backgroundColor;
    };

    explicit TovraAppBar(Args args, QWidget *parent = nullptr);

    static constexpr int kHeight = 56;

    [[nodiscard]] const Args &args() const { return m_args; }
    [[nodiscard]] QString title() const;
    void setTitle(const QString &title);
    /// Null when the bar has no back button.
    [[nodiscard]] AppBarBackButton *backButton() const { return m_back; }
    /// Hides the back button while there is nowhere to go back to; the title stays centred.
    void setBackVisible(bool visible);
    [[nodiscard]] QLabel *titleLabel() const { return m_title; }
    /// Adds `action` at the right edge (after the actions added before); the bar takes it.
    void addAction(QWidget *action);
    /// The colour of the back arrow and of actions' texts and icons.
    [[nodiscard]] QColor foregroundColor() const;

protected:
    void resizeEvent(QResizeEvent *event) override;
    void paintEvent(QPaintEvent *event) override;

private:
    void placeTitle();

    Args m_args;
    AppBarBackButton *m_back = nullptr;
    QLabel *m_title = nullptr;
    QWidget *m_actions = nullptr;
    QHBoxLayout *m_actionRow = nullptr;
};

} // namespace tovra
