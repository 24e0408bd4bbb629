#pragma once

#include <QWidget>

class QTimer;
class QVariantAnimation;

namespace tovra {

/// A short message in a dark pill near the bottom of a window that fades in, stays for the
/// given time and fades out. A new toast in the same window replaces the one shown.
class Toast final : public QWidget
{
    Q_OBJECT

public:
    static constexpr int kDefaultMs = 2000;

    /// Shows `text` over `window` (any widget; its top-level window is used).
    static Toast *show(QWidget *window, const QString &text, int durationMs = kDefaultMs);

    [[nodiscard]] QString text() const { return m_text; }
    [[nodiscard]] QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    Toast(QWidget *window, QString text, int durationMs);
    void place();
    void fadeTo(double opacity);

    QString m_text;
    double m_opacity = 0;
    QTimer *m_stay = nullptr;
    QVariantAnimation *m_fade = nullptr;
};

} // namespace tovra
