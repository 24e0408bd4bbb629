#pragma once

#include <QColor>
#include <QWidget>

#include <any>
#include <functional>

namespace tovra {

/// The surface of a dialog: a rounded rectangle in one colour. Dialogs close themselves through
/// `closeDialog`, which removes the overlay route that holds them.
class DialogCard : public QWidget
{
    Q_OBJECT

public:
    explicit DialogCard(int radius, QWidget *parent = nullptr, QColor color = Qt::white);

protected:
    /// Closes the enclosing route with `result`; the widget is deleted later, so the caller may
    /// still run its action afterwards.
    void closeDialog(std::any result = {});
    /// Closes with `result`, then runs `action` (when set) — the order every dialog button keeps.
    void closeDialogThen(std::function<void()> action, std::any result = {});
    void paintEvent(QPaintEvent *event) override;

private:
    int m_radius;
    QColor m_color;
};

} // namespace tovra
