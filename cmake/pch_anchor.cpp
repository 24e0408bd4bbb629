// Anchors the shared precompiled headers: a library of one empty unit that builds each.
