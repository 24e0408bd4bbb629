#pragma once

#include "document_editor/default_editor/layout_single_column/component_builder.h"

#include <QPointer>
#include <QWidget>

namespace tovra::document_editor {

class DocumentComponent;

/// What a component key reaches: the block control the builder returned and, inside it, the
/// control that answers as the block's document component.
struct ComponentKeyData
{
    QPointer<QWidget> block;
    QPointer<QWidget> componentWidget;
    DocumentComponent *component = nullptr;

    [[nodiscard]] DocumentComponent *liveComponent() const
    {
        return componentWidget ? component : nullptr;
    }
};

/// Puts `widget` on the key as its document component.
template<typename T> void attachToKey(const ComponentKey &key, T *widget)
{
    key->componentWidget = widget;
    key->component = widget;
}

/// The block control the key holds when it is a `T`, to be reconfigured instead of recreated.
template<typename T> [[nodiscard]] T *reusableBlock(const ComponentKey &key)
{
    return key ? dynamic_cast<T *>(key->block.data()) : nullptr;
}

} // namespace tovra::document_editor
