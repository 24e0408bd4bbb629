#pragma once

#include <QLabel>

namespace tovra {

/// A label that keeps at most `lines` lines of its text, broken at spaces and elided to its
/// current width.
class ClampedLabel final : public QLabel
{
    Q_OBJECT

public:
    ClampedLabel(QString text, int lines, QWidget *parent = nullptr);

    /// The whole text, whatever is shown of it.
    [[nodiscard]] const QString &fullText() const { return m_full; }
    [[nodiscard]] QSize sizeHint() const override;
    [[nodiscard]] QSize minimumSizeHint() const override;

    /// `text` cut to `lines` lines of `width` pixels, the last one ending in an ellipsis when
    /// the text goes on.
    [[nodiscard]] static QString elidedLines(const QString &text, const QFont &font, int width,
                                             int lines);

protected:
    void resizeEvent(QResizeEvent *event) override;

private:
    QString m_full;
    int m_lines;
};

} // namespace tovra
