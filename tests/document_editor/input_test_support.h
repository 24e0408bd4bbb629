#pragma once

#include "editor_test_fixture.h"

#include "document_editor/core/edit_context.h"
#include "document_editor/input/target_platform.h"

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

} // namespace tovra::document_editor::test
