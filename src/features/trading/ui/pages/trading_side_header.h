#pragma once

#include <QAbstractButton>

class QLabel;

namespace tovra::trading {

/// The row above a side's pager: the side's name, the traded symbol in the side's colour (six
/// blanks without one, underlined while none was chosen) and a down arrow. A tap goes back to
/// the picker.
class TradingSideHeader final : public QAbstractButton
{
    Q_OBJECT

public:
    TradingSideHeader(const QString &sideTitle, QRgb color, QWidget *parent = nullptr);

    void render(const QString &symbol, bool underlined);
    [[nodiscard]] QString symbolText() const;
    [[nodiscard]] bool isUnderlined() const;
    [[nodiscard]] QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    QLabel *m_symbol = nullptr;
};

} // namespace tovra::trading
