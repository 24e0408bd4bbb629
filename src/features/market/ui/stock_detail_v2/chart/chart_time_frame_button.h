#pragma once

#include <QAbstractButton>
#include <QColor>
#include <QPixmap>

namespace tovra::market {

class LiveDotAnimation;

/// One period of the time-frame selector: a rounded chip, filled when selected, with the live
/// dot after its label on the live first position.
class ChartTimeFrameButton final : public QAbstractButton
{
    Q_OBJECT

public:
    ChartTimeFrameButton(const QString &label, bool live, QWidget *parent = nullptr);

    void setColors(const QColor &chartColor, const QColor &backgroundColor, bool selected);
    [[nodiscard]] bool isSelectedFrame() const { return m_selected; }
    [[nodiscard]] const LiveDotAnimation *liveDot() const { return m_liveDot; }
    [[nodiscard]] QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;

private:
    void placeLiveDot();
    /// The chip and its label, kept until the size or colours change.
    void drawPicture(double ratio);
    [[nodiscard]] int labelWidth() const;

    bool m_live;
    bool m_selected = false;
    QColor m_chartColor;
    QColor m_backgroundColor;
    LiveDotAnimation *m_liveDot = nullptr;
    bool m_dotRed = false;
    int m_labelWidth = 0;
    QPixmap m_picture;
};

} // namespace tovra::market
