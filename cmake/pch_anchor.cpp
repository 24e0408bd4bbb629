// Anchors the shared precompiled header of the feature libraries.
