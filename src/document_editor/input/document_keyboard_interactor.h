#pragma once

#include "document_editor/core/edit_context.h"
#include "document_editor/input/keyboard_actions.h"

#include <QObject>
#include <QPointer>

class QWidget;

namespace tovra::document_editor {

/// Hardware keys without an input method: runs the keyboard actions on the focused `host`'s
/// key events, and nothing else. It watches the host and is kept by its owner.
class DocumentKeyboardInteractor : public QObject
{
public:
    DocumentKeyboardInteractor(QWidget *host, const EditContext &editContext,
                               KeyboardActions keyboardActions, bool autofocus = true);
    ~DocumentKeyboardInteractor() override;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    QPointer<QWidget> m_host;
    EditContext m_editContext;
    KeyboardActions m_keyboardActions;
};

} // namespace tovra::document_editor
