/*
 * Turns the settings into the value texts of the options screen.
 */
#include "screens/option_rows.h"

#include "numbered.h"

namespace molvex {

OptionTexts FormatOptionValues(const Settings& settings) {
  OptionTexts texts;
  for (std::size_t i = 0; i < kOptionRows.size(); ++i) {
    const OptionRow& option = kOptionRows[i];
    const int value = settings.*option.field;
    // Rows without names and values out of range are shown as plain numbers.
    const bool named = !option.texts[0].empty() && value >= 0 && value < option.count;
    // Numbered counts from 1, so value 0 takes the first text.
    texts[i] = named ? std::string(Numbered(option.texts, value + 1)) : std::to_string(value);
  }
  return texts;
}

}  // namespace molvex
