#pragma once

namespace tovra {

/// Chooses how the window reaches the screen, before the application object exists.
///
/// On X11 the window's changes go to the server over its socket rather than through shared
/// memory. Left open, this app's screen changes in small pieces many times a second (a pulsing
/// dot, a figure counting up), and through shared memory each piece first waits for the server
/// to be done with the last one: a round trip per frame that costs more than drawing the piece.
void setUpWindowSystem();

} // namespace tovra
