#pragma once

#include <QColor>
#include <QWidget>

#include <functional>

namespace tovra::document_editor {

/// The editing actions a floating toolbar offers; an unset one gets no button.
struct ToolbarActions
{
    std::function<void()> onCutPressed;
    std::function<void()> onCopyPressed;
    std::function<void()> onPastePressed;
    std::function<void()> onSelectAllPressed;
};

/// A row of text buttons on a rounded surface, as narrow as its buttons.
class FloatingToolbar : public QWidget
{
public:
    struct Look
    {
        QColor surface;
        double cornerRadius = 4;
        QColor label;
        int labelPixelSize = 14;
        int labelWeight = 400;
        int buttonHeight = 0; // 0: from the label and the vertical margin
        int verticalMargin = 0;
        int sideSpace = 8;
        bool shadow = false;
    };

    FloatingToolbar(const Look &look, const ToolbarActions &actions, bool withSelectAll,
                    QWidget *parent = nullptr);

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    Look m_look;
};

/// Android's: white, lifted, "Cắt", "Sao chép", "Dán" and "Chọn tất cả".
[[nodiscard]] FloatingToolbar *androidTextEditingFloatingToolbar(const ToolbarActions &actions,
                                                                 QWidget *parent = nullptr);
/// iOS's, the desktop's: dark grey with white labels, "Cắt", "Sao chép" and "Dán".
[[nodiscard]] FloatingToolbar *iosTextEditingFloatingToolbar(const ToolbarActions &actions,
                                                             QWidget *parent = nullptr);

} // namespace tovra::document_editor
