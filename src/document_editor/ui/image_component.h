/*
 * Declares a block widget that shows one image from a URL, with its selection passed in through
 * Args. A change of URL or selection goes through setArgs as a whole set.
 */
#pragma once

#include "document_editor/core/document_selection.h"

#include <QColor>
#include <QWidget>

#include <optional>

namespace tovra::document_editor {

class BoxComponent;
class SelectableBox;

/// A network image, centred and scaled to fit without cropping, selectable as a whole.
class ImageComponent final : public QWidget
{
public:
    struct Args
    {
        QString imageUrl;
        // Transparent by default, so a selection shows nothing until a colour is given.
        QColor selectionColor = Qt::transparent;
        std::optional<UpstreamDownstreamNodeSelection> selection;
    };

    explicit ImageComponent(Args args, QWidget *parent = nullptr);

    void setArgs(Args args);
    [[nodiscard]] BoxComponent &boxComponent() const { return *m_box; }
    [[nodiscard]] bool hasHeightForWidth() const override { return true; }
    [[nodiscard]] int heightForWidth(int width) const override;
    [[nodiscard]] QSize sizeHint() const override;

protected:
    void resizeEvent(QResizeEvent *event) override;

private:
    Args m_args;
    // Held as a plain QWidget because its class is local to the source file, which casts it back.
    QWidget *m_picture;
    BoxComponent *m_box;
    SelectableBox *m_selectable;
};

} // namespace tovra::document_editor
