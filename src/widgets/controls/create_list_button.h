#pragma once

#include <QAbstractButton>
#include <QColor>
#include <QFont>

#include <functional>
#include <optional>

namespace tovra {

/// The full-width action that starts a new list or adds to one: a drawn plus beside its title,
/// both in the primary colour.
class CreateListButton final : public QAbstractButton
{
    Q_OBJECT

public:
    static constexpr int kHeight = 44;

    enum class Look {
        /// A dashed primary outline inset 16 at the sides and 8 above and below; the plus and
        /// the title start at its left.
        dashed,
        /// A rounded box filled with `fill`; the plus and the title centred.
        tinted,
    };

    struct Args
    {
        QString title;
        std::function<void()> onPressed;
        Look look = Look::dashed;
        int plusSize = 16;
        QColor fill = Qt::transparent;
        std::optional<QFont> font;
    };

    explicit CreateListButton(Args args, QWidget *parent = nullptr);

    [[nodiscard]] const Args &args() const { return m_args; }
    [[nodiscard]] QSize sizeHint() const override;
    [[nodiscard]] QSize minimumSizeHint() const override;

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    [[nodiscard]] QMargins inset() const;
    [[nodiscard]] QFont titleFont() const;

    Args m_args;
};

} // namespace tovra
