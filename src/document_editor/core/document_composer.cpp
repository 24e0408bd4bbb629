/*
 * Holds the selection and the styles for the next typed text, and tells listeners when either
 * changes. Style changes notify on the preferences first, and the constructor's listener passes
 * them on as composer notifications. The selection has to change through setSelection() for the
 * composer's listeners to hear of it, since the constructor subscribes only to the preferences.
 */
#include "document_editor/core/document_composer.h"

#include "document_editor/infrastructure/editor_log.h"

namespace tovra::document_editor {

void ComposerPreferences::addStyles(const AttributionSet &styles)
{
    for (const auto &style : styles)
        addToSet(m_styles, style);
    notifyListeners();
}

void ComposerPreferences::clearStyles()
{
    m_styles.clear();
    notifyListeners();
}

void ComposerPreferences::toggleStyles(const AttributionSet &styles)
{
    for (const auto &style : styles) {
        // A style that is found is removed, one that is not is appended: {A, B} toggled with {B,
        // C} gives {A, C}.
        if (!removeFromSet(m_styles, style))
            m_styles.append(style);
    }
    notifyListeners();
}

DocumentComposer::DocumentComposer()
{
    m_preferences.addListener([this] {
        editorLog("editor", LogLevel::fine, QStringLiteral("Composer preferences changed"));
        notifyListeners();
    });
}

void DocumentComposer::setSelection(std::optional<DocumentSelection> selection)
{
    if (selection == m_selectionNotifier.value())
        return;
    m_selectionNotifier.setValue(std::move(selection));
    notifyListeners();
}

void DocumentComposer::dispose()
{
    m_preferences.dispose();
    ChangeNotifier::dispose();
}

} // namespace tovra::document_editor
