#include "platform/graphics.h"

namespace molvex {

void GraphicsDevice::SetTextStyle(FontId newFont, TextDirection newDirection, int size) {
  font = newFont;
  direction = newDirection;
  charSize = size < 1 ? 1 : size;
  userCharSize = false;
}

void GraphicsDevice::SetUserCharSize(int newMultX, int newDivX, int newMultY, int newDivY) {
  if (newMultX < 0 || newMultY < 0 || newDivX <= 0 || newDivY <= 0) return;
  multX = newMultX;
  divX = newDivX;
  multY = newMultY;
  divY = newDivY;
  userCharSize = true;
}

void GraphicsDevice::SetTextJustify(TextJustify horizontal, TextJustify vertical) {
  justifyH = horizontal;
  justifyV = vertical;
}

// The fonts are not converted yet: text draws nothing and measures nothing.
void GraphicsDevice::OutTextXY(int, int, const std::string&) {}
int GraphicsDevice::TextWidth(const std::string&) const { return 0; }
int GraphicsDevice::TextHeight(const std::string&) const { return 0; }

}  // namespace molvex
