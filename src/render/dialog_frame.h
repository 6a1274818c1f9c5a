#pragma once

namespace molvex {

class GraphicsDevice;

// The frame the menu and option screens draw first: clears the dialog area
// and the strip at the right edge, outlines the dialog, and leaves the
// drawing colour 0 and the empty fill.
void DrawDialogFrame(GraphicsDevice& gfx);

}  // namespace molvex
