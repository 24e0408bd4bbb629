#pragma once

#include <QColor>
#include <QWidget>

class QSequentialAnimationGroup;
class QVariantAnimation;

namespace tovra {

/// One line of text that, when it is wider than the widget, waits, scrolls to its end, waits,
/// scrolls back and repeats. It runs only while the text overflows, the widget is shown and
/// it is not paused; otherwise it rests at its start and costs nothing.
class MarqueeText final : public QWidget
{
    Q_OBJECT

public:
    static constexpr int kPauseMs = 2000;
    static constexpr int kScrollMs = 500;

    MarqueeText(QFont font, QColor color, QWidget *parent = nullptr);

    void setText(const QString &text);
    [[nodiscard]] const QString &text() const { return m_text; }
    /// Holds the text at its start, e.g. while it is not seen.
    void setPaused(bool paused);

    /// How far the text reaches past the widget's width; 0 when it fits.
    [[nodiscard]] int overflow() const;
    /// How far the text is scrolled now, 0..overflow().
    [[nodiscard]] double offset() const { return m_offset; }
    [[nodiscard]] bool isRunning() const;
    /// The loop: pause, forward, pause, back; tests move its clock with setCurrentTime.
    [[nodiscard]] QSequentialAnimationGroup *loop() const { return m_loop; }

    [[nodiscard]] QSize sizeHint() const override;
    [[nodiscard]] QSize minimumSizeHint() const override;

protected:
    void paintEvent(QPaintEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;
    void showEvent(QShowEvent *event) override;
    void hideEvent(QHideEvent *event) override;

private:
    void refresh();

    QString m_text;
    QColor m_color;
    bool m_paused = false;
    bool m_shown = false;
    double m_offset = 0;
    QVariantAnimation *m_forward;
    QVariantAnimation *m_back;
    QSequentialAnimationGroup *m_loop;
};

} // namespace tovra
