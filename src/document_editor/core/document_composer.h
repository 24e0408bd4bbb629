#pragma once

#include "document_editor/attributed/attribution.h"
#include "document_editor/core/document_selection.h"
#include "document_editor/infrastructure/change_notifier.h"

#include <optional>

namespace tovra::document_editor {

enum class KeyboardActionButton : int { newline, done, next, send };
enum class KeyboardAppearance : int { light, dark };

struct ImeConfiguration
{
    bool enableSuggestions = true;
    bool autocorrect = true;
    std::optional<KeyboardAppearance> keyboardAppearance;
    KeyboardActionButton keyboardActionButton = KeyboardActionButton::newline;

    bool operator==(const ImeConfiguration &) const = default;
};

/// The attributions that the next typed text receives.
class ComposerPreferences : public ChangeNotifier
{
public:
    [[nodiscard]] const AttributionSet &styles() const { return m_styles; }
    void addStyles(const AttributionSet &styles);
    void clearStyles();
    /// Notifies once, also for an empty set.
    void toggleStyles(const AttributionSet &styles);

private:
    AttributionSet m_styles;
};

/// The current selection and composing styles, shared by everything that moves or reads the
/// selection. Listeners hear selection changes and style changes.
class DocumentComposer : public ChangeNotifier
{
public:
    DocumentComposer();

    [[nodiscard]] const std::optional<DocumentSelection> &selection() const
    {
        return m_selectionNotifier.value();
    }
    /// Notifies the selection notifier, then the composer; nothing for an equal selection.
    void setSelection(std::optional<DocumentSelection> selection);
    void clearSelection() { setSelection(std::nullopt); }

    [[nodiscard]] ValueNotifier<std::optional<DocumentSelection>> &selectionNotifier()
    {
        return m_selectionNotifier;
    }
    [[nodiscard]] ValueNotifier<ImeConfiguration> &imeConfigurationNotifier()
    {
        return m_imeConfigurationNotifier;
    }
    [[nodiscard]] ComposerPreferences &preferences() { return m_preferences; }
    void dispose() override;

private:
    ValueNotifier<std::optional<DocumentSelection>> m_selectionNotifier{std::nullopt};
    ValueNotifier<ImeConfiguration> m_imeConfigurationNotifier{ImeConfiguration{}};
    ComposerPreferences m_preferences;
};

} // namespace tovra::document_editor
