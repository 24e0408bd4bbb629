#pragma once

#include <QColor>
#include <QWidget>

#include <optional>

class QLabel;

namespace tovra {

/// The title bar of every bottom sheet: the title centred, a leading control at the left (a
/// close button that closes the sheet by default) and an optional divider below.
class BottomSheetAppBar final : public QWidget
{
    Q_OBJECT

public:
    BottomSheetAppBar(const QString &title, std::optional<QColor> backgroundColor, QWidget *leading,
                      bool showDivider, QWidget *parent = nullptr);

    [[nodiscard]] QWidget *leading() const { return m_leading; }
    [[nodiscard]] QWidget *divider() const { return m_divider; }
    [[nodiscard]] QString title() const;

private:
    QLabel *m_title = nullptr;
    QWidget *m_leading = nullptr;
    QWidget *m_divider = nullptr;
};

} // namespace tovra
