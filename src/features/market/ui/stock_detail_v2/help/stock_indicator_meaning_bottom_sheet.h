#pragma once

#include <QList>
#include <QWidget>

class QLabel;
class QScrollArea;
class QVariantAnimation;

namespace tovra::market {

class StockChipButton;

/// The explanations of eight stock figures behind a sideways row of chips; opens on "pe".
class StockIndicatorMeaningBottomSheet final : public QWidget
{
    Q_OBJECT

public:
    static constexpr int kScrollMs = 600;

    explicit StockIndicatorMeaningBottomSheet(QWidget *parent = nullptr);

    [[nodiscard]] const QString &selectedKey() const { return m_selectedKey; }
    /// As a tap on the key's chip.
    void select(const QString &key);
    [[nodiscard]] QScrollArea *chipRow() const { return m_row; }
    [[nodiscard]] QString descriptionText() const;
    /// The row's scroll animation, running while the row moves.
    [[nodiscard]] QVariantAnimation *scrollAnimation() const { return m_scroll; }

private:
    void render();
    void adjustScroll();

    QString m_selectedKey;
    QScrollArea *m_row = nullptr;
    QList<StockChipButton *> m_chips;
    QLabel *m_description = nullptr;
    QVariantAnimation *m_scroll = nullptr;
};

} // namespace tovra::market
