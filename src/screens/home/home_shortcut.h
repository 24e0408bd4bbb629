#pragma once

#include <QAbstractButton>
#include <QFont>
#include <QIcon>
#include <QString>

#include <optional>

namespace tovra::screens {

/// One shortcut of the home grid: a rounded box with the icon, the label under it and an
/// optional mark on the box's top-right corner (a red badge, the "new" mark or a rate chip).
class HomeShortcut final : public QAbstractButton
{
    Q_OBJECT

public:
    struct Args
    {
        QString icon;
        QString label;
        std::optional<int> badgeNumber;
        bool isNew = false;
        /// The rate chip's text, e.g. "6%/năm".
        std::optional<QString> rateChip;
        /// The challenge's picture is round and its box a light violet gradient.
        bool isDailyChallenge = false;
    };

    explicit HomeShortcut(Args args, QWidget *parent = nullptr);

    void setBadgeNumber(int number);
    void setRateChip(const QString &text);
    [[nodiscard]] const Args &args() const { return m_args; }
    /// What the corner shows: the badge number, "new", the chip text, or empty.
    [[nodiscard]] QString markText() const;

    /// The label's font: the theme's, made smaller (to a floor) while the label is wider than
    /// the tile, so that a long label (English) shows on its one line instead of being cut.
    [[nodiscard]] QFont labelFont() const;
    [[nodiscard]] QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    Args m_args;
    QIcon m_icon;
};

} // namespace tovra::screens
