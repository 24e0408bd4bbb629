#pragma once

#include "widgets/theme/theme_model.h"

#include <QAbstractButton>
#include <QWidget>

#include <functional>
#include <optional>

class QHBoxLayout;
class QLabel;

namespace tovra {

/// The leading button of an app bar, a back arrow or a close cross: a real button, so it takes the
/// keyboard focus and answers Space and Enter like any other.
class AppBarBackButton final : public QAbstractButton
{
    Q_OBJECT

public:
    enum class Kind : quint8 { back, close };

    explicit AppBarBackButton(QColor color, QWidget *parent = nullptr, Kind kind = Kind::back);

    [[nodiscard]] Kind kind() const { return m_kind; }
    /// Pages whose first step closes and later steps go back.
    void setKind(Kind kind)
    {
        m_kind = kind;
        update();
    }
    [[nodiscard]] const QColor &color() const { return m_color; }
    void setColor(const QColor &color);
    [[nodiscard]] QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;

private:
    Kind m_kind;
    QColor m_color;
};

/// The bar at the top of a page: an optional back or close button at the left, the title (a text
/// or a widget of the page's) centred over the whole width, and trailing actions at the right
/// edge. The inverted variant draws in the scaffold background colour for pages laid over a dark
/// gradient.
class TovraAppBar : public QWidget
{
    Q_OBJECT

public:
    struct Args
    {
        QString title;
        /// No back button when empty.
        std::function<void()> onBack;
        /// A close cross in place of the back arrow, for pages that are dismissed.
        AppBarBackButton::Kind leading = AppBarBackButton::Kind::back;
        /// Stands in place of the title text (a search field, a tab switch, a two-line title);
        /// the bar takes it.
        QWidget *titleWidget = nullptr;
        /// When false the title starts after the leading button and fills the room up to the
        /// actions.
        bool centerTitle = true;
        bool inverted = false;
        /// The back arrow's colour; the theme's icon colour (or the inverted one) when not given.
        std::optional<QColor> foregroundColor;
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
    /// Null when a title widget stands in place of the text.
    [[nodiscard]] QLabel *titleLabel() const { return m_title; }
    [[nodiscard]] QWidget *titleWidget() const { return m_titleView; }
    /// Adds `action` at the right edge (after the actions added before); the bar takes it.
    void addAction(QWidget *action);
    /// The colour of the back arrow and of actions' texts and icons.
    [[nodiscard]] QColor foregroundColor() const;
    /// Recolours the back arrow (pages whose bar follows a changing page colour).
    void setForegroundColor(const QColor &color);

protected:
    void resizeEvent(QResizeEvent *event) override;
    void paintEvent(QPaintEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void placeTitle();

    Args m_args;
    AppBarBackButton *m_back = nullptr;
    QLabel *m_title = nullptr;
    QWidget *m_titleView = nullptr;
    QWidget *m_actions = nullptr;
    QHBoxLayout *m_actionRow = nullptr;
};

} // namespace tovra
