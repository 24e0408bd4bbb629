#pragma once

#include "editor_test_fixture.h"

#include "document_editor/core/edit_context.h"
#include "document_editor/infrastructure/target_platform.h"
#include "document_editor/input/scroll_position.h"

namespace tovra::document_editor::test {

/// The fixture's editing core bundled as the input handlers receive it.
inline EditContext editContextOf(EditorFixture &f)
{
    return EditContext{f.editor, [&f]() -> const DocumentLayout * { return &f.layout; }, f.composer,
                       f.ops};
}

/// Makes the editor follow `platform`'s conventions while it lives.
class PlatformScope
{
public:
    explicit PlatformScope(TargetPlatform platform) { overrideTargetPlatform(platform); }
    ~PlatformScope() { overrideTargetPlatform(std::nullopt); }
};

/// A scroll offset of 500 in a range up to 1000.
class FakeScrollPosition final : public ScrollPosition
{
public:
    double pixels() const override { return value; }
    double maxScrollExtent() const override { return max; }
    void jumpTo(double pixels) override
    {
        value = pixels;
        notifyListeners();
    }
    double value = 500;
    double max = 1000;
};

} // namespace tovra::document_editor::test
