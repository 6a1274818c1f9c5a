/*
 * Turns a key code into its short label: a stored 'j' shows as "J", while ',' stays as it is.
 */
#include "settings/bindable_keys.h"

#include "platform/keys.h"

namespace molvex {

std::string KeyLabel(uint8_t code) {
  switch (code) {
    case kKeySpace:
      return "Spc";
    case kKeyTab:
      return "Tab";
    case kKeyBackspace:
      return "BkSp";
    default:
      return std::string(1, static_cast<char>(AsciiUpper(code)));
  }
}

}  // namespace molvex
