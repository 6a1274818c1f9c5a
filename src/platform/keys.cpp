#include "platform/keys.h"

namespace molvex {

uint8_t ScanCodeOfLetter(char letter) {
  // Scan codes of the PC keyboard's letter keys, in alphabetical order.
  static constexpr uint8_t kLetterScanCodes[26] = {30, 48, 46, 32, 18, 33, 34, 35, 23,
                                                   36, 37, 38, 50, 49, 24, 25, 16, 19,
                                                   31, 20, 22, 47, 17, 45, 21, 44};
  if (letter >= 'a' && letter <= 'z') return kLetterScanCodes[letter - 'a'];
  if (letter >= 'A' && letter <= 'Z') return kLetterScanCodes[letter - 'A'];
  return 0;
}

}  // namespace molvex
